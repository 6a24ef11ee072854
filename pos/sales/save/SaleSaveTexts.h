/*
 * Holds the Spanish texts shown to the cashier when a save, a payment or a switch to credit is
 * refused or fails. Most are complete sentences; a few are openings that need a detail appended,
 * or carry a %1 to be filled in with arg. They are inline constants, so each source file that
 * includes them shares the same objects.
 */
#pragma once

#include <QString>

// Messages of saving a sale, the payment panel and the credit switch.
namespace morva::sales::texts {

inline const QString kTopUpRefused = QStringLiteral(
    "La venta no se proceso, por que la recarga o pago de servicio no fue aprobado, puedes reintentar "
    "hacer la venta o cancelar el movimiento. Gracias!");
// Ends in "Error: " with a trailing space, so the detail of the failure has to be appended for the
// sentence to be complete.
inline const QString kSaveError = QStringLiteral(
    "Error ocurrido en el proceso, por favor, reinicia la ventana de ventas, recaptura la venta y si el "
    "problema persiste, envía a soporte técnico Morva una impresión de pantalla sobre este error, Gracias! "
    "Error: ");
// The leading space lets this follow another text directly, and the error's own message goes after
// "Mensaje: ".
inline const QString kSaveErrorDetail = QStringLiteral(" Error generado en el proceso de venta. Mensaje: ");
// This text and the two after it differ in the write they name (running cash, note counter,
// header), which is what tells support where the save stopped.
inline const QString kRunningCashError = QStringLiteral(
    "Posible error con la base de datos en el post de EfectivoAcumulado, por favor reporta este error a "
    "soporte Morva México, Gracias!");
inline const QString kCounterError = QStringLiteral(
    "Posible error con la base de datos en el post de consecutivo de saldos, por favor reporta este error "
    "a soporte Morva México, Gracias!");
inline const QString kHeaderError = QStringLiteral(
    "Posible error con la base de datos en el post de saldos, por favor reporta este error a soporte Morva "
    "México, Gracias!");
// A top-up the provider approved stays applied when the sale cannot be stored.
inline const QString kTopUpKeptSaleLost = QStringLiteral(
    "La recarga o pago de servicio SÍ se realizó (%1), pero la venta NO se guardó. No vuelvas a aplicar la "
    "recarga: guarda la venta sin ella o cóbrala aparte. Gracias!");
// Ours: figures past what a column holds; nothing of the sale is stored.
inline const QString kLineaFueraDeLimite = QStringLiteral(
    "La línea %1 de la venta tiene una cantidad o un importe que excede el máximo que se puede guardar, por favor "
    "corrígela, gracias!");
// Covers the sale as a whole, so unlike the line text above it has no placeholder for a line
// number.
inline const QString kTotalFueraDeLimite = QStringLiteral(
    "El total o los pagos de la venta exceden el máximo que se puede guardar, por favor corrígelos, gracias!");
inline const QString kCashLimit = QStringLiteral(
    "Por favor realiza un retiro de efectivo para poder continuar. Gracias!");

// Payment panel.
inline const QString kWalletOverTotal = QStringLiteral(
    "La cantidad pagada con monedero electrónico, no puede exceder el total de la venta, gracias!");
// A separate limit from the sale's total: 100 from a card holding 80 is within a sale of 150 but
// still over the card's balance.
inline const QString kWalletOverBalance = QStringLiteral(
    "La cantidad ingresada supera el saldo del monedero electrónico!");
// A cheque of 500 for a sale of 450 would leave 50 of change, the case this text refuses.
inline const QString kChequeNoChange = QStringLiteral(
    "Si utilizas las opciones de pago con cheque, no puede haber cambio, gracias!");
inline const QString kChooseCustomerFirst = QStringLiteral("Debes de seleccionar primero al cliente! Gracias!");
inline const QString kChooseMarketing = QStringLiteral(
    "Por favor selecciona el medio por el cual el cliente se entero de nuestra empresa!");
inline const QString kChooseSeller = QStringLiteral("Por favor selecciona el vendedor, gracias!");
// Close in wording to kChooseCustomerFirst and kChooseCustomer but a constant of its own, so
// rewording one leaves the others as they are.
inline const QString kChooseCustomerBanks = QStringLiteral("Por favor selecciona un cliente, Gracias!");
inline const QString kChooseAccount = QStringLiteral("Por favor selecciona la cuenta de banco");
inline const QString kNoAccountForRemission = QStringLiteral(
    "No has seleccionado a que cuenta se irá la venta, gracias");
inline const QString kLastDigits = QStringLiteral(
    "Por favor captura los últimos 4 dígitos de la tarjeta o cuenta de banco con que se esta realizando el "
    "pago, gracias!");
// Speaks only of a missing balance; kNoDebtToCredit also mentions a missing customer.
inline const QString kNothingOwed = QStringLiteral(
    "No hay saldo pendiente para enviar a crédito, por favor checa lo capturado, gracias!");

// Credit switch.
inline const QString kNoCreditPermission = QStringLiteral("No tiene permisos para vender a crédito, gracias!");
inline const QString kChooseCustomer = QStringLiteral("Por favor, selecciona un cliente! Gracias!");
// The limit is measured with this note included: a customer owing 900 with a limit of 1000 is over
// it with a note of 200.
inline const QString kOverCreditLimit = QStringLiteral(
    "Con el total de esta nota, el cliente excede su límite de crédito, Gracias!");
inline const QString kCustomerWithoutCredit = QStringLiteral(
    "El cliente seleccionado, no cuenta con crédito! Gracias!");
// The wording allows for a tolerance: a note is an obstacle once it is overdue by more than is
// permitted, not as soon as it falls due.
inline const QString kOverdueNote = QStringLiteral(
    "El cliente tiene una nota vencida mas de lo permitido, no es posible venderle a crédito, Gracias!");
inline const QString kNoDebtToCredit = QStringLiteral(
    "Por favor asegurate de que has seleccionado un cliente y que hay saldo a deber, gracias!");

// Extra data of a sale.
inline const QString kExtraDataMissing = QStringLiteral("Te faltan datos por capturar, gracias!");

}  // namespace morva::sales::texts
