#pragma once

#include <QString>

// The messages of the purchase orders and their history.
namespace morva::goods::order_texts {

inline const QString kNoExisteProducto = QStringLiteral("No existe el producto");
inline const QString kCompuesto = QStringLiteral("El producto es compuesto, por favor da de alta los insumos");
inline const QString kCantidadCero = QStringLiteral("La cantidad debe de ser mayor a cero, gracias.");
inline const QString kSeleccionaProveedorImportar = QStringLiteral("Por favor selecciona un proveedor. Gracias!");
inline const QString kSeleccionaProveedor = QStringLiteral("Por favor selecciona un proveedor!");
inline const QString kProcesarOrden = QStringLiteral("Estas seguro de procesar la orden de compra?");
inline const QString kEliminarProducto = QStringLiteral("Estas seguro de querer eliminar el producto %1?");
inline const QString kCancelarCaptura = QStringLiteral("Estas seguro de querer cancelar toda la compra?");
inline const QString kEliminarOrden = QStringLiteral("Estas seguro de querer eliminar la orden de compra: %1?");
inline const QString kOrdenBorrada = QStringLiteral("Se ha borrado la orden de compra seleccionada!");
inline const QString kReemplazarCaptura = QStringLiteral(
    "Estas seguro de querer borrar la captura actual y cargar la seleccionada?");
inline const QString kCargarEnCompra = QStringLiteral(
    "Estas seguro de querer cargar la orden de compra seleccionada?, esto reemplazará la captura actual.");
// Ours: a cost box that is not a number.
inline const QString kCostoInvalido = QStringLiteral("El costo no es un número válido, por favor verifícalo, gracias.");
// Ours: lines or a total with more digits than a column holds; nothing is stored.
inline const QString kTotalNoValido = QStringLiteral(
    "El total o una línea de la orden de compra excede el máximo que se puede guardar, por favor verifícalo, "
    "gracias!");
// Ours: a failure while storing or deleting an order; nothing was changed.
inline const QString kErrorOrden = QStringLiteral(
    "No se pudo guardar la orden de compra, no se guardó ningún cambio. Error: %1");

}  // namespace morva::goods::order_texts
