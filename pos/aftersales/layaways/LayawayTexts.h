/*
 * Holds the Spanish wording that the layaway operations show, as constants shared by every source
 * file that includes it. Some are asked as questions before a transaction starts, some are shown
 * directly, and others travel in a Refusal until committed() shows them.
 */
#pragma once

#include <QString>

// The layaway screens' messages and questions.
namespace morva::aftersales::layaway_text {

// Abonar() uses this both for a deposit that reaches the remainder and for a number too large to
// store.
inline const QString kAbonoMayor = QStringLiteral("Un Abono no puede ser mayor o igual a lo restante, gracias!");
inline const QString kMonederoInsuficiente = QStringLiteral(
    "La cantidad abonada es mayor a la existente en el monedero, gracias!");
inline const QString kMonederoNoExiste = QStringLiteral("El monedero no existe!, Gracias!");
inline const QString kLeeMonedero = QStringLiteral("Por favor lee el monedero");
inline const QString kPagoAbonado = QStringLiteral("El pago ha sido abonado");
inline const QString kConfirmaPagoTotal = QStringLiteral("Estas seguro de querer pagar totalmente este apartado?");
// Ends in a colon and a space because payOff() appends the sale note's number.
inline const QString kLiquidado = QStringLiteral(
    "El apartado ha sido liquidado!, si deseas generar la nota de venta, por favor obtenla en reimpresiones de "
    "notas con el número: ");
inline const QString kConfirmaCancelar = QStringLiteral("Estas totalmente seguro de cancelar el apartado?");
inline const QString kProductoDeCobrado = QStringLiteral(
    "No puedes cancelar productos de apartados cobrados. Gracias!");
inline const QString kConfirmaEliminarProducto = QStringLiteral(
    "Estas seguro de querer cancelar el producto del apartado?");
// Declining makes cancelPayment() return false before it touches the database.
inline const QString kConfirmaCancelarPago = QStringLiteral("Estas seguro de querer cancelar el pago?");

// Refusals of our own.
inline const QString kAbonoInvalido = QStringLiteral("El abono debe ser una cantidad mayor a cero, gracias!");
inline const QString kYaLiquidado = QStringLiteral(
    "El apartado ya está liquidado, no se puede pagar ni cancelar de nuevo. Gracias!");
// Shown before the transaction starts, when the wallet is the tender but no card code was loaded.
inline const QString kSinMonedero = QStringLiteral("Por favor lee el monedero antes de pagar con él, gracias!");
inline const QString kTotalBajoAbonado = QStringLiteral(
    "No puedes cancelar este producto: el total del apartado quedaría por debajo de lo abonado. Gracias!");
inline const QString kApartadoNoExiste = QStringLiteral("El apartado ya no existe, por favor verifícalo. Gracias!");
// Also covers a payment id that has no row.
inline const QString kPagoYaCancelado = QStringLiteral("El pago ya está cancelado. Gracias!");

}  // namespace morva::aftersales::layaway_text
