/*
 * Edits one cheque against a bank account and stores it through FinanceLists as a map of column
 * values. The account box and IndiceCuentas are rebuilt together, so the chosen row gives the
 * account's id. Accepting needs the texts, then an account, then a readable amount, and the first
 * check that fails decides the message. Movimiento selects between adding and updating the row in
 * cheque.
 */
#include "pos/reports/finance/MovCheques.h"

#include <QSqlQuery>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceLists.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

TFrmMovCheques::TFrmMovCheques(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyAmounts(TxtCantidad);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmMovCheques::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmMovCheques::reloadCuentas() {
    // Read before the lists are cleared, because the choice survives only as an id. With nothing
    // chosen the index is -1 and value() gives 0.
    const int chosen = IndiceCuentas.value(CmbCuentas->currentIndex());
    CmbCuentas->clear();
    IndiceCuentas.clear();
    for (const domain::BankAccount& cuenta : domain::ChoiceLists(ctx_.cnn()).bankAccountsById()) {
        IndiceCuentas << cuenta.id;
        CmbCuentas->addItem(cuenta.Cuenta + QLatin1Char(' ') + cuenta.Banco);
    }
    // With ids 3, 7, 9 and 7 chosen, indexOf gives 1 and the choice is kept; if 7 has gone, -1 is
    // raised to 0 and the first account is taken. When there are no accounts the box stays at -1,
    // which accepting refuses.
    CmbCuentas->setCurrentIndex(std::max(0, int(IndiceCuentas.indexOf(chosen))));
}

// An unknown id clears the choice, so the user has to pick an account before accepting.
void TFrmMovCheques::chooseCuenta(int id) { CmbCuentas->setCurrentIndex(int(IndiceCuentas.indexOf(id))); }

void TFrmMovCheques::BtnAceptarClick() {
    if (TxtNoCheque->text().isEmpty() || TxtCantidad->text().isEmpty() || TxtProveedor->text().isEmpty()) {
        ctx_.messages().show(texts::kFaltanDatosCheque, core::MessageKind::Warning);
        return;
    }
    if (CmbCuentas->currentIndex() < 0) {
        ctx_.messages().show(texts::kEligeCuenta, core::MessageKind::Warning);
        return;
    }
    const std::optional<double> cantidad = amountIn(TxtCantidad->text());
    if (!cantidad) {
        ctx_.messages().show(texts::kCantidadInvalida, core::MessageKind::Warning);
        return;
    }
    // One map serves both adding and updating; at() is valid here because a negative index was
    // refused above.
    QVariantMap values{{QStringLiteral("NoCheque"), TxtNoCheque->text()},
                       {QStringLiteral("Cuenta"), IndiceCuentas.at(CmbCuentas->currentIndex())},
                       {QStringLiteral("Cantidad"), *cantidad},
                       {QStringLiteral("Proveedor"), TxtProveedor->text()},
                       {QStringLiteral("FechaEmision"), db::sqlDateTime(DtpEmision->dateTime())},
                       {QStringLiteral("FechaVencimiento"), db::sqlDateTime(DtpVencimiento->dateTime())},
                       {QStringLiteral("Status"), QStringLiteral("Activo")}};
    try {
        // Any value of Movimiento other than exactly "Modificar" adds a new cheque.
        if (Movimiento == QLatin1String("Modificar")) FinanceLists(ctx_.cnn()).updateCheque(cheque, values);
        else FinanceLists(ctx_.cnn()).addCheque(values);
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return;
    }
    accept();
}

}  // namespace morva::reports
