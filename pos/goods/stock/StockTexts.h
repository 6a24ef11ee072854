#pragma once

#include <QString>

// The messages and fixed texts of the stock screens: quick grid, physical
// inventory and transfers.
namespace morva::goods::stock_texts {

inline const QString kModuloAjustes = QStringLiteral("Módulo de Ajustes");
inline const QString kModuloHistorial = QStringLiteral("Ajustes");
inline const QString kAjusteInventario = QStringLiteral("Ajuste por Inventario Físico");
inline const QString kTraspasoProductos = QStringLiteral("Traspasos entre productos");
inline const QString kPrincipal = QStringLiteral("Principal");

inline const QString kNoExisteProducto = QStringLiteral("No existe el producto");

// Physical inventory.
inline const QString kCompuesto = QStringLiteral("El producto es compuesto, por favor da de alta los insumos");
inline const QString kCantidadCeroOMayor = QStringLiteral("La cantidad debe de ser cero o mayor, gracias.");
inline const QString kYaExiste = QStringLiteral("Ya existe el código en el listado!");
inline const QString kNoExisteProductoArchivo = QStringLiteral("No existe el producto: ");
inline const QString kCompuestoArchivo = QStringLiteral(
    "El producto: %1 es compuesto, por favor da de alta los insumos");
inline const QString kCodigoRepetidoArchivo = QStringLiteral(
    "Se encontró un código repetido! Por favor checa tu lectura, el proceso se ha cancelado!");
// Ours: a file line without the tab between code and quantity.
inline const QString kEstructuraArchivo = QStringLiteral(
    "La línea %1 del archivo no tiene la estructura código<TAB>cantidad, el proceso se ha cancelado!");
// Ours: a file count that is not a number of zero or more that a stock holds.
inline const QString kCantidadArchivo = QStringLiteral(
    "La cantidad de la línea %1 del archivo no es un número válido de cero o mayor, el proceso se ha cancelado!");
// Ours: the chosen file cannot be read.
inline const QString kNoSeAbrioArchivo = QStringLiteral(
    "No se pudo abrir el archivo %1, por favor verifícalo, gracias!");
inline const QString kSeleccionaFamilia = QStringLiteral("Por favor selecciona una familia, gracias!");
inline const QString kEliminarLinea = QStringLiteral("Estas seguro de querer eliminar la linea seleccionada?");
inline const QString kEliminarTodo = QStringLiteral("Estas seguro de eliminar todo lo capturado?");
inline const QString kCapturaNombre = QStringLiteral("Por favor captura un nombre, gracias!");
inline const QString kAgregarAlArchivo = QStringLiteral(
    "Ya existe otro archivo con el mismo nombre, deseas agregarle esta información?");
inline const QString kArchivoGuardado = QStringLiteral("El archivo ha sido guardado correctamente, gracias!");
inline const QString kBorrarCapturados = QStringLiteral(
    "Existen productos capturados, estas seguro de querer borrarlos?");
inline const QString kNoExisteArchivo = QStringLiteral("No existe el archivo, por favor inténtalo de nuevo, gracias!");
inline const QString kFaltanMotivos = QStringLiteral(
    "Te falta capturar algunos motivos, por favor checa de nuevo!, Gracias!");
inline const QString kGuardarMovimiento = QStringLiteral("Estas seguro de querer guardar el movimiento?");
// Ours: "Almacén" chosen with no warehouse in the list.
inline const QString kSeleccionaAlmacen = QStringLiteral("Por favor selecciona un almacén, gracias!");
inline const QString kAplicando = QStringLiteral("Aplicando el inventario, espera un momento por favor...");
inline const QString kLeyendoArchivo = QStringLiteral("Leyendo el archivo, espera un momento por favor...");
inline const QString kBuscandoFaltantes = QStringLiteral(
    "Buscando los productos faltantes, espera un momento por favor...");

// Transfers between warehouses.
inline const QString kSinOrigen = QStringLiteral("Por favor selecciona un almacén de origen gracias!");
inline const QString kSinDestino = QStringLiteral("Por favor selecciona un almacén de destino gracias!");
inline const QString kNoHaySuficiente = QStringLiteral(
    "No hay suficiente del producto: %1 no se realizó el traspaso del mismo, gracias!");
// Ours: "Agregar" with a quantity that is not above zero.
inline const QString kCantidadMayorCero = QStringLiteral("La cantidad debe de ser mayor a cero, gracias.");
inline const QString kEliminarLineaTraspaso = QStringLiteral("Estas seguro de querer eliminar la linea?");
inline const QString kBorrarTodoTraspaso = QStringLiteral("Estas seguro de querer borrar todo lo capturado?");
inline const QString kCancelarTraspaso = QStringLiteral("Estas seguro de querer cancelar el traspaso??");
inline const QString kCancelarTraspasoNo = QStringLiteral("Estas seguro de querer cancelar el traspaso No. %1???");
inline const QString kTraspasoCancelado = QStringLiteral("Traspaso Cancelado!");

// Transfer between products.
inline const QString kRealizarTraspaso = QStringLiteral("Estas seguro de querer realizar el traspaso?");
inline const QString kTraspasoRealizado = QStringLiteral("Traspaso realizado correctamente");
// Ours: "Guardar" before both products were found.
inline const QString kFaltaProducto = QStringLiteral(
    "Por favor captura el producto de origen y el de destino, gracias!");

// Ours: a database failure rolled the whole operation back.
inline const QString kNoSeGuardo = QStringLiteral("No se pudo guardar el movimiento, no se realizó ningún cambio: %1");

}  // namespace morva::goods::stock_texts
