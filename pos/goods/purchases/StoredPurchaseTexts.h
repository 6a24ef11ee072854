#pragma once

#include <QString>

// The messages of the purchase history, its cancellation and the returns.
namespace morva::goods::stored_purchase_texts {

// Cancellation.
inline const QString kCancelarCompra = QStringLiteral("De verdad quieres cencelar la compra No. ");
// Ours: a cancellation would leave the payments of the payable behind.
inline const QString kCompraConPagos = QStringLiteral(
    "La compra tiene pagos registrados en su cuenta por pagar, por favor cancela primero los pagos, gracias!");
// Ours: a failure while cancelling or returning; nothing was changed.
inline const QString kErrorCompra = QStringLiteral(
    "No se pudo completar la operación, no se guardó ningún cambio. Error: %1");

// Returns.
inline const QString kLimpiaListado = QStringLiteral(
    "Para seleccionar una compra diferente, por favor limpia el listado, gracias!");
inline const QString kExcedeCantidad = QStringLiteral(
    "La cantidad excede lo capturado en la compra, por favor verifícalo, Gracias!");
// Ours, as the purchase order's: a return of nothing or less.
inline const QString kCantidadMayorCero = QStringLiteral("La cantidad debe de ser mayor a cero, gracias.");
// Ours: a line returned meanwhile at another station; nothing was returned.
inline const QString kExistenciaCambio = QStringLiteral(
    "La existencia cambió en otro equipo, no se registró el movimiento; por favor verifícalo, gracias!");
// Ours: the purchase was cancelled meanwhile at another station; nothing was returned.
inline const QString kCompraCancelada = QStringLiteral(
    "La compra fue cancelada en otro equipo, no se realizó la devolución; por favor verifícalo, gracias!");
inline const QString kDevolver = QStringLiteral("Estas seguro de querer devolver los productos seleccionados?");
inline const QString kDevolucionRealizada = QStringLiteral("Devolución realizada!");
inline const QString kLimpiar = QStringLiteral("Estas seguro de querer limpiar el listado?");
inline const QString kEliminarLinea = QStringLiteral("Estas seguro de querer eliminar la linea?");

}  // namespace morva::goods::stored_purchase_texts
