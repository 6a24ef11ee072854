/*
 * Holds the Spanish wording that the sale cancellation and the product return show: refusals,
 * questions and failure notices. Questions are stored as fragments, and the caller joins them
 * around a sale number or product name, so the spaces at their edges count. The refusals are
 * either shown directly or carried out of a transaction inside Refused.
 */
#pragma once

#include <QString>

// The messages of the cancellation window.
namespace morva::aftersales::cancel_text {

// Shown when the sale's Factura is anything but "0", both before the question and again under the
// lock.
inline const QString kNotaFacturada = QStringLiteral(
    "No puedes cancelar una nota que ya se encuentra facturada, por favor primero cancela la factura. Gracias!");
inline const QString kEliminarVenta = QStringLiteral("Estas seguro de querer eliminar toda la venta de la nota No. ");
inline const QString kBorrarVenta = QStringLiteral("Estas seguro de querer borrar toda la venta de la nota No. ");
inline const QString kRecargaGenerada = QStringLiteral(
    "No puedes cancelar la venta por que existe una recarga o pago de servicio generado!");
inline const QString kDevolucionFacturada = QStringLiteral(
    "No puedes hacer una devolución a una nota que ya se encuentra facturada, por favor primero cancela la factura. "
    "Gracias!");
inline const QString kRecargaAplicada = QStringLiteral(
    "No puedes cancelar el producto ya que la recarga o pago de servicio fue aplicada!");
// A quantity equal to the line's passes this check; a larger one is refused.
inline const QString kExcedeCantidad = QStringLiteral(
    "No puedes devolver mas productos de los capturados en la compra!, por favor revisa la cantidad e inténtalo de "
    "nuevo. Gracias!");
// Answers the return of the full quantity of a sale's one remaining line.
inline const QString kCancelaToda = QStringLiteral("Por favor cancela toda la venta!");
inline const QString kCancelarProducto = QStringLiteral("Estas seguro de querer cancelar el producto ");
inline const QString kDeLaVenta = QStringLiteral(" de la venta No. ");
inline const QString kVentaAPlazos = QStringLiteral(
    "No se puede realizar una devolución en una venta a plazos, por favor cancela toda la venta y vuelve a realizar la "
    "venta para el correcto cálculo de intereses y abonos. Gracias!");
// Raised when the amount returned is above the credit's balance; an equal amount passes.
inline const QString kExcedeCredito = QStringLiteral(
    "El total de la devolución, excede el saldo del crédito, y no es posible hacer la devolución");
inline const QString kCancelarRemision = QStringLiteral("Estas seguro de querer cancelar la remisión?");
inline const QString kCancelarRetiro = QStringLiteral("Estas seguro de querer cancelar el retiro de efectivo?");
inline const QString kPreguntas = QStringLiteral("???");

// Our own: a quantity of 0 or less, a failed write, a document gone meanwhile.
inline const QString kCantidadInvalida = QStringLiteral(
    "La cantidad a devolver debe ser mayor a cero, por favor revisa la cantidad. Gracias!");
// %1 is a Qt argument marker, so the text needs arg() before it is shown.
inline const QString kErrorGuardar = QStringLiteral(
    "No se pudo guardar la operación, no se realizó ningún cambio. Error: %1");
inline const QString kYaNoExiste = QStringLiteral("El documento ya no existe, por favor actualiza la lista.");

}  // namespace morva::aftersales::cancel_text
