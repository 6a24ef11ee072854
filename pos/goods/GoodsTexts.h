/*
 * Holds the Spanish messages, confirmation questions, window titles and module names of the
 * catalogue as constants, with no logic of its own. Each one is an inline const QString, so all
 * the sources that include the header share a single object instead of making a copy each, and
 * QStringLiteral lays out the characters at compile time. Texts with a %1 are templates: the
 * caller has to fill it with arg() before showing them, or the user sees the marker itself. The
 * others are complete as they stand.
 */
#pragma once

#include <QString>

// The messages and fixed texts of the catalogue screens.
namespace morva::goods::texts {

// A product record carries a Proveedor and a Familia, so each of those lists needs an entry before
// a product can be entered. This text and the next differ only in the list they name.
inline const QString kSinProveedores = QStringLiteral(
    "Por favor primero da de alta los proveedores para poder ingresar los productos, gracias!");
inline const QString kSinFamilias = QStringLiteral(
    "Por favor primero da de alta las familias para poder ingresar los productos, gracias!");
inline const QString kCapturaId = QStringLiteral("Por favor captura el Id del producto, Gracias!");
// The required boxes are spelled out inside the text, so a change in what a product must have has
// to be made here as well.
inline const QString kFaltanDatos = QStringLiteral(
    "Te faltan datos importantes (Nombre, Familia, Precio 1, Mínimo, Máximo, Proveedor o Costo)");
// Barcode, Id and supplier code count as one set of codes: ProductLookup tries a typed code
// against all three, so a value shared by two products would find only one of them.
inline const QString kCodigoBarrasRepetido = QStringLiteral(
    "Ya existe un código de barras, o un Id, o un código de proveedor igual al código de barras seleccionado, "
    "por favor selecciona uno diferente, Gracias!");
// The same rule seen from the supplier code; only the code named at the end tells the user which
// box to correct.
inline const QString kCodigoProveedorRepetido = QStringLiteral(
    "Ya existe un código de barras, o un Id, o un código de proveedor igual al código de proveedor "
    "seleccionado, por favor selecciona uno diferente, Gracias!");
// Narrower than the two texts above: it speaks of a clash between Ids only.
inline const QString kIdRepetido = QStringLiteral(
    "Ya existe un id igual al capturado, por favor selecciona uno diferente, Gracias!");
inline const QString kErrorAlta = QStringLiteral(
    "Error al dar de alta el producto, por favor dalo de alta en Matriz, gracias!");
// Ours: a box that must hold a number does not.
inline const QString kNoEsNumero = QStringLiteral(
    "El dato capturado en %1 no es un número válido, por favor corrígelo, gracias!");
inline const QString kBorrarProducto = QStringLiteral("Estas seguro de querer borrar el producto??");
inline const QString kNoEncontrada = QStringLiteral("NO ENCONTRADA");
// States a rule for the user: stock changes through a purchase or an inventory adjustment, not by
// editing the product.
inline const QString kHintExistencia = QStringLiteral(
    "La modificación de la existencia de los productos, sólo se puede realizar por medio de una compra o en el "
    "módulo de ajustes de inventario.");

inline const QString kTituloConsulta = QStringLiteral("Seleccionar Producto");
inline const QString kTituloNuevo = QStringLiteral("Agregar Producto Nuevo");
inline const QString kTituloModificar = QStringLiteral("Modificar Producto");

// The space at the end belongs to the text and leaves room for something appended; the next
// constant is the same sentence without it.
inline const QString kNoExisteProductoEnter = QStringLiteral("No existe el producto ");
inline const QString kNoExisteProductoSalir = QStringLiteral("No existe el producto");
// Removing a component through ProductKit also stores the kit's cost again, while removing a
// sub-product family, the subject of the next question, leaves the cost alone.
inline const QString kBorrarComponente = QStringLiteral("¿En verdad quieres borrar el componente?");
inline const QString kBorrarSubproducto = QStringLiteral("¿En verdad quieres borrar la familia de subproductos?");

// A refusal, not a question: a family still assigned to products has to stay. The text for
// warehouses further down follows the same pattern.
inline const QString kFamiliaConProductos = QStringLiteral(
    "No se puede eliminar una familia con productos asignados. Gracias!");
inline const QString kBorrarFamilia = QStringLiteral("En verdad quieres borrar la familia??");
inline const QString kBorrarCodigo = QStringLiteral("Estas seguro de querer borrar el código?");
inline const QString kSinImagen = QStringLiteral("No existe imagen para este producto");
inline const QString kBorrarProveedor = QStringLiteral("Quieres borrar el proveedor?");
inline const QString kBorrarSucursal = QStringLiteral("Estas seguro de querer eliminar la sucursal?");
inline const QString kBorrarMotivo = QStringLiteral("Estas seguro de querer borrar el motivo?");
inline const QString kAlmacenConProductos = QStringLiteral(
    "No puedes eliminar este almacen, ya que tiene productos asignados. Gracias!");
// %1 takes the warehouse to be deleted, so the question shows which one is meant.
inline const QString kBorrarAlmacen = QStringLiteral("Estas seguro de querer eliminar el almacen: %1?");

// Ours, "Cambio Masivo de Precios": figures past what a price holds; no price changes.
inline const QString kPorcentajeNoValido = QStringLiteral(
    "El porcentaje no es un número válido o excede el máximo que se puede capturar, por favor verifícalo, gracias!");
// Separate from the percentage text because the Spanish wording agrees in gender with the figure
// it names.
inline const QString kCantidadNoValida = QStringLiteral(
    "La cantidad no es un número válido o excede el máximo que se puede capturar, por favor verifícala, gracias!");
// %1 stands right after the word Precio, so it takes the level alone: 3 reads as "Precio 3".
inline const QString kPrecioFueraDeLimite = QStringLiteral(
    "Con este cambio el Precio %1 de algún producto excedería el máximo que se puede guardar, no se modificó ningún "
    "precio, gracias!");
// Ours: the change failed for another reason; no price changed.
inline const QString kCambioNoAplicado = QStringLiteral(
    "No fue posible aplicar los cambios, no se modificó ningún precio; por favor inténtalo de nuevo, gracias!");

// Ours, "Catálogo de Materiales": a cost below zero or past what it holds.
inline const QString kCostoMaterialNoValido = QStringLiteral(
    "El costo debe de ser un número de cero o mayor que no exceda el máximo que se puede guardar, por favor "
    "verifícalo, gracias!");
// Ours: the material could not be stored; it stays in edit.
inline const QString kMaterialNoGuardado = QStringLiteral(
    "No se pudo guardar el material, por favor inténtalo de nuevo, gracias!");

// Module names rather than messages. writePriceHistory stores its module text as given, so
// rewording a name that is passed there would leave older rows under the old wording.
inline const QString kModuloCatalogo = QStringLiteral("Catálogo de Productos");
inline const QString kModuloAjustes = QStringLiteral("Módulo de Ajustes");

}  // namespace morva::goods::texts
