/*
 * Gathers one bank movement from the dialog's boxes and gives it to BankBook, closing only once
 * the save has gone through. The combo and IndiceCuentas are filled side by side, so a combo
 * position is also the position of that account's id in the list. fillCuentas therefore has to run
 * before chooseCuenta can find an account.
 */
#include "pos/reports/finance/AddBancos.h"

#include <QSqlQuery>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/finance/BankBook.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

TFrmAddBancos::TFrmAddBancos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyAmounts(TxtCantidad);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmAddBancos::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAddBancos::fillCuentas() {
    CmbCuentas->clear();
    IndiceCuentas.clear();
    for (const domain::BankAccount& cuenta : domain::ChoiceLists(ctx_.cnn()).bankAccountsByBank()) {
        IndiceCuentas << cuenta.id;
        CmbCuentas->addItem(cuenta.Banco + QStringLiteral(" - ") + cuenta.Cuenta);
    }
    CmbCuentas->setCurrentIndex(-1);
}

// An id missing from the list gives -1, which leaves no account chosen, and accepting then stops
// at the account warning.
void TFrmAddBancos::chooseCuenta(int id) { CmbCuentas->setCurrentIndex(int(IndiceCuentas.indexOf(id))); }

void TFrmAddBancos::BtnAceptarClick() {
    if (CmbCuentas->currentIndex() < 0) {
        ctx_.messages().show(texts::kEligeCuenta, core::MessageKind::Warning);
        return;
    }
    const std::optional<double> cantidad = amountIn(TxtCantidad->text());
    if (!cantidad) {
        ctx_.messages().show(texts::kCantidadInvalida, core::MessageKind::Warning);
        return;
    }
    try {
        // Unless Tipo is "Modificar" the id passed is 0, which BankBook::save takes as a new
        // movement, whatever `movimiento` still holds.
        BankBook(ctx_.cnn(), db::sqlDateTime(ctx_.clock().now()))
            .save({Tipo == QLatin1String("Modificar") ? movimiento : 0, IndiceCuentas.at(CmbCuentas->currentIndex()),
                   RbRetiro->isChecked(), *cantidad, MemoConcepto->toPlainText(), DtpFecha->dateTime()});
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return;
    }
    accept();
}

}  // namespace morva::reports
