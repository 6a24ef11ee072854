/*
 * Collects an income or expense entry from the form, has FinanceEntries judge and save it, then
 * previews the receipt for the id that save returned. Tipo decides the path: a new entry gets
 * fresh categories and the current time whenever the dialog is shown, while for a modification the
 * caller fills those in beforehand. The two combo boxes run parallel to IndiceCategorias and
 * IndiceCuentas, so a row number in the box is the position of its id in the list.
 */
#include "pos/reports/finance/ModMovimientos.h"

#include <QSqlQuery>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/ReportPreview.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceEntries.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// Ids and names are added in the same loop and must stay in step, since a choice is turned back
// into an id by its position alone.
void fill(QComboBox* combo, QList<int>& ids, const QList<domain::Choice>& rows) {
    combo->clear();
    ids.clear();
    for (const domain::Choice& row : rows) {
        ids << row.id;
        combo->addItem(row.name);
    }
    // Qt selects the first item added to an empty combo box, so the choice is taken off again.
    combo->setCurrentIndex(-1);
}

}  // namespace

TFrmModMovimientos::TFrmModMovimientos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    for (QLineEdit* box : {TxtSubtotal, TxtIVA, txtcantidad}) core::acceptOnlyAmounts(box);
    // Every change of the title overwrites the description, so code that fills both has to set the
    // title first.
    connect(txttitulo, &QLineEdit::textChanged, desc, &QPlainTextEdit::setPlainText);
    // The total is rewritten whenever the subtotal or the tax box changes; a total set by hand or
    // by a caller lasts only until then.
    auto total = [this] { txtcantidad->setText(entryTotalText(TxtSubtotal->text(), TxtIVA->text())); };
    connect(TxtSubtotal, &QLineEdit::textChanged, this, total);
    connect(TxtIVA, &QLineEdit::textChanged, this, total);
    connect(ChkBancos, &QCheckBox::toggled, CmbCuentas, &QComboBox::setEnabled);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmModMovimientos::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmModMovimientos::BtnCancelarClick);
}

void TFrmModMovimientos::reloadCategorias() {
    fill(CmbCategorias, IndiceCategorias, domain::ChoiceLists(ctx_.cnn()).financeCategories());
}

// An id that is not in the list gives -1, which leaves no category chosen.
void TFrmModMovimientos::chooseCategoria(int id) { CmbCategorias->setCurrentIndex(int(IndiceCategorias.indexOf(id))); }

void TFrmModMovimientos::showEvent(QShowEvent* event) {
    QList<domain::Choice> cuentas;
    for (const domain::BankAccount& cuenta : domain::ChoiceLists(ctx_.cnn()).bankAccountsByBank())
        cuentas.append({cuenta.id, cuenta.Banco + QLatin1Char('-') + cuenta.Cuenta});
    fill(CmbCuentas, IndiceCuentas, cuentas);
    // The bank accounts are refilled for both kinds, but the categories only for a new entry:
    // refilling them here would drop the category a caller chose for a modification.
    const bool nuevo = Tipo == QLatin1String("Nuevo");
    if (nuevo) {
        reloadCategorias();
        DtpFecha->setDateTime(ctx_.clock().now());
    }
    ChkBancos->setVisible(nuevo);
    CmbCuentas->setVisible(nuevo);
    LblCuenta->setVisible(nuevo);
    txttitulo->setFocus();
    QDialog::showEvent(event);
}

FinanceEntry TFrmModMovimientos::entry() const {
    const bool nuevo = Tipo == QLatin1String("Nuevo");
    return {nuevo ? 0 : movimiento,
            txttitulo->text(),
            IndiceCategorias.value(CmbCategorias->currentIndex()),
            RbRetiro->isChecked(),
            TxtSubtotal->text(),
            TxtIVA->text(),
            txtcantidad->text(),
            desc->toPlainText(),
            DtpFecha->dateTime(),
            nuevo && ChkBancos->isChecked(),
            IndiceCuentas.value(CmbCuentas->currentIndex())};
}

void TFrmModMovimientos::BtnAceptarClick() {
    const FinanceEntry wanted = entry();
    if (const QString refusal = FinanceEntries::refusal(wanted); !refusal.isEmpty()) {
        ctx_.messages().show(refusal, core::MessageKind::Warning);
        return;
    }
    int id = 0;
    try {
        id = FinanceEntries(ctx_.cnn(), db::sqlDateTime(ctx_.clock().now())).save(wanted);
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return;
    }
    // Unticked on both ways out, here and in Cancelar, so the next use of the same dialog does not
    // start with a bank posting selected.
    ChkBancos->setChecked(false);
    accept();
    // The dialog is already closed by accept(), which is why the preview takes the parent widget
    // as its owner window.
    printReceipt(id);
}

void TFrmModMovimientos::BtnCancelarClick() {
    ChkBancos->setChecked(false);
    reject();
}

void TFrmModMovimientos::printReceipt(int id) {
    previewReport(ctx_, parentWidget(), FinanceEntries::receiptRequest(ctx_.cnn(), id), windowTitle());
}

}  // namespace morva::reports
