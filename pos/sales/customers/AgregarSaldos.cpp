/*
 * Takes an amount, a document number and two dates for one customer and stores them as an opening
 * balance. showFor sets the customer and opens the dialog; guardar reads the boxes, calls the
 * store and closes the dialog only when the row was added. Each refusal or database error shows a
 * message and leaves the dialog open with what was typed.
 */
#include "pos/sales/customers/AgregarSaldos.h"

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/sales/customers/CustomerStore.h"
#include "pos/sales/customers/CustomerTexts.h"
#include "schema/Clock.h"
#include "schema/DbError.h"

namespace morva::sales {

TFrmAgregarSaldos::TFrmAgregarSaldos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyDigits(TxtDocumento);
    core::acceptOnlyAmounts(TxtCantidad);
    const QDate today = ctx_.clock().now().date();
    DtpFecha->setDate(today);
    DtpVencimiento->setDate(today);
    connect(BtnGuardar, &QPushButton::clicked, this, &TFrmAgregarSaldos::guardar);
}

void TFrmAgregarSaldos::showFor(qint64 cliente) {
    // Set before exec, which returns only when the dialog closes; guardar reads it in between.
    cliente_ = cliente;
    exec();
}

void TFrmAgregarSaldos::guardar() {
    bool amountRead = false;
    bool documentRead = false;
    // Empty text also fails to convert, so an empty box is refused and not taken as 0.
    const double cantidad = TxtCantidad->text().toDouble(&amountRead);
    const qint64 documento = TxtDocumento->text().toLongLong(&documentRead);
    if (!amountRead) return ctx_.messages().show(texts::kNoEsNumero.arg(TxtCantidad->text()), core::MessageKind::Error);
    if (!documentRead)
        return ctx_.messages().show(texts::kNoEsNumero.arg(TxtDocumento->text()), core::MessageKind::Error);
    OpeningBalanceResult result = OpeningBalanceResult::Added;
    try {
        result = addOpeningBalance(ctx_.cnn(),
                                   {cliente_, cantidad, documento, DtpFecha->date(), DtpVencimiento->date()});
    } catch (const db::DbError& error) {
        return ctx_.messages().showWithDetail(texts::kSaldoNoAgregado, error.message(), core::MessageKind::Error);
    }
    // A figure no column holds is refused as one that is no number.
    if (result == OpeningBalanceResult::AmountRefused)
        return ctx_.messages().show(texts::kNoEsNumero.arg(TxtCantidad->text()), core::MessageKind::Error);
    if (result == OpeningBalanceResult::DocumentRefused)
        return ctx_.messages().show(texts::kNoEsNumero.arg(TxtDocumento->text()), core::MessageKind::Error);
    // Reached only when neither figure was refused and no error was thrown.
    ctx_.messages().show(texts::kSaldoAgregado);
    accept();
}

}  // namespace morva::sales
