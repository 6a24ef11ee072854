#pragma once

#include <QString>

// The messages of the purchase screen, its batches dialog and its drafts.
namespace morva::goods::purchase_texts {

inline const QString kNoExisteProducto = QStringLiteral("No existe el producto");
inline const QString kCantidadCero = QStringLiteral("La cantidad debe de ser diferente a cero, gracias.");
inline const QString kBasculaSinPeso = QStringLiteral("La báscula no arrojó peso, favor de teclearlo manualmente!");
inline const QString kBasculaSinAcceso = QStringLiteral("No se puede accesar a la báscula");
inline const QString kBasculaConfiguracion = QStringLiteral("Existe un error en la configuración de la báscula!");
inline const QString kBorrarLinea = QStringLiteral("Estas seguro de querer borrar la linea?");
inline const QString kCancelarCompra = QStringLiteral("¿Estas seguro de querer cancelar la compra?");
inline const QString kCompraExiste = QStringLiteral("La compra ya existe, por favor verifícalo, gracias!");
inline const QString kSeleccionaAlmacen = QStringLiteral("Por favor selecciona un almacén, gracias!");
inline const QString kGuardarCompra = QStringLiteral("Estas seguro de querer guardar la compra?");
inline const QString kSeleccionaProveedor = QStringLiteral("Por favor selecciona un proveedor, gracias");
inline const QString kTecleaDocumento = QStringLiteral(
    "Por favor teclea el número de factura, remisión o alguna descripción");
inline const QString kPreciosInferiores = QStringLiteral(
    "Hay %1 productos con el precio inferior al sugerido, aun asi quieres guardar la compra? Productos: %2");
inline const QString kIncluirFlete = QStringLiteral("Deseas guardar el total de la factura incluyendo el flete?");
inline const QString kErrorArchivo = QStringLiteral(
    "El archivo de texto tiene un error en su estructura, por favor chécalo, gracias!");
// Ours: a quantity below zero or with more digits than a stock holds.
inline const QString kCantidadNoValida = QStringLiteral("La cantidad debe de ser mayor a cero, gracias.");
// Ours: a cost below zero, not a number or with more digits than a cost holds.
inline const QString kCostoNoValido = QStringLiteral("El costo debe de ser un número de cero o mayor, gracias.");
// Ours: a line of the grid whose quantity or cost cannot be stored; nothing is saved.
inline const QString kLineaNoValida = QStringLiteral(
    "La línea %1 de la compra tiene una cantidad o un costo no válido, por favor corrígela, gracias!");
// Ours: totals or boxes with more digits than a column holds; nothing is saved.
inline const QString kTotalNoValido = QStringLiteral(
    "El total de la compra, el flete, los otros gastos o el descuento exceden el máximo que se puede guardar, por "
    "favor verifícalos, gracias!");
// Ours: the payable keeps the document as a whole number.
inline const QString kDocumentoCredito = QStringLiteral(
    "En una compra a crédito el documento debe ser un número entero de hasta 9 dígitos, por favor verifícalo, "
    "gracias!");
// Ours: a failure while saving; nothing of the purchase was stored.
inline const QString kErrorGuardar = QStringLiteral(
    "No se pudo guardar la compra, no se guardó ningún cambio y la captura sigue en pantalla. Error: %1");

// Batches and expiry dates.
inline const QString kCapturaLotes = QStringLiteral(
    "No puedes cerrar la ventana hasta que captures los lotes y caducidades, gracias!");

// Drafts.
inline const QString kSobreescribir = QStringLiteral("La compra ya existe, desea sobreescribirla?");
inline const QString kBorradorGuardado = QStringLiteral("La compra ha sido guardada correctamente, gracias!");
inline const QString kCargarBorrador = QStringLiteral(
    "Estas seguro de querer cargar la compra seleccionada?, esto reemplazará la captura actual.");
inline const QString kBorrarBorrador = QStringLiteral(
    "Estas seguro de querer borrar la compra seleccionada?, no hay forma de recuperarla!");

inline const QString kModuloCompras = QStringLiteral("Captura de Compras");

}  // namespace morva::goods::purchase_texts
