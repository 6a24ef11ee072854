#include "pos/reports/finance/ModMovimientos.h"

#include <QSqlQuery>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/ReportPreview.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceEntries.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

void fill(QComboBox* combo, QList<int>& ids, QSqlQuery rows) {
    combo->clear();
    ids.clear();
    while (rows.next()) {
        ids << rows.value(0).toInt();
        combo->addItem(rows.value(1).toString());
    }
    combo->setCurrentIndex(-1);
}

}  // namespace

TFrmModMovimientos::TFrmModMovimientos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    for (QLineEdit* box : {TxtSubtotal, TxtIVA, txtcantidad}) core::acceptOnlyAmounts(box);
    connect(txttitulo, &QLineEdit::textChanged, desc, &QPlainTextEdit::setPlainText);
    auto total = [this] { txtcantidad->setText(entryTotalText(TxtSubtotal->text(), TxtIVA->text())); };
    connect(TxtSubtotal, &QLineEdit::textChanged, this, total);
    connect(TxtIVA, &QLineEdit::textChanged, this, total);
    connect(ChkBancos, &QCheckBox::toggled, CmbCuentas, &QComboBox::setEnabled);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmModMovimientos::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmModMovimientos::BtnCancelarClick);
}

void TFrmModMovimientos::reloadCategorias() {
    fill(CmbCategorias, IndiceCategorias,
         ctx_.cnn->exec(QStringLiteral("SELECT Id, Categoria FROM tbl_app_categoriasfinanzas ORDER BY Categoria")));
}

void TFrmModMovimientos::chooseCategoria(int id) { CmbCategorias->setCurrentIndex(int(IndiceCategorias.indexOf(id))); }

void TFrmModMovimientos::showEvent(QShowEvent* event) {
    const db::Dialect& d = ctx_.cnn->dialect();
    fill(
        CmbCuentas, IndiceCuentas,
        ctx_.cnn->exec(QStringLiteral("SELECT Id, %1 AS NombreCuenta FROM tbl_app_cuentasbancos ORDER BY Banco")
                           .arg(d.concat({QStringLiteral("Banco"), QStringLiteral("'-'"), QStringLiteral("Cuenta")}))));
    const bool nuevo = Tipo == QLatin1String("Nuevo");
    if (nuevo) {
        reloadCategorias();
        DtpFecha->setDateTime(ctx_.clock.now());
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
        ctx_.messages.show(refusal, core::MessageKind::Warning);
        return;
    }
    int id = 0;
    try {
        id = FinanceEntries(*ctx_.cnn, db::sqlDateTime(ctx_.clock.now())).save(wanted);
    } catch (const db::DbError& error) {
        ctx_.messages.show(error.message(), core::MessageKind::Error);
        return;
    }
    ChkBancos->setChecked(false);
    accept();
    printReceipt(id);
}

void TFrmModMovimientos::BtnCancelarClick() {
    ChkBancos->setChecked(false);
    reject();
}

void TFrmModMovimientos::printReceipt(int id) {
    ReportRequest request;
    request.templateName = QStringLiteral("MovimientoFinanzas");
    request.add(QStringLiteral("DSMovimientos"), FinanceEntries::receiptSql(*ctx_.cnn), {{QStringLiteral("id"), id}});
    request.add(QStringLiteral("frxDBDataset2"), QStringLiteral("SELECT * FROM View_App_Datos"));
    previewReport(ctx_, parentWidget(), request, windowTitle());
}

}  // namespace morva::reports
