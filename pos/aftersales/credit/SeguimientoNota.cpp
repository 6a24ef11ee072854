/*
 * Shows one credit note's follow-up in a modal dialog and offers it as a printed report. showFor
 * stores the printer, fill loads the labels and rows_, and the two buttons then build their report
 * from that state through data. The report therefore repeats what the dialog shows instead of
 * querying again, and fill has to run before data has anything to give.
 */
#include "pos/aftersales/credit/SeguimientoNota.h"

#include "pos/aftersales/GridCells.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "reporting/TemplateEditor.h"

namespace morva::aftersales {

namespace {

// The preview and the editor share this name, so what is edited is the template that gets printed.
const QString kTemplate = QStringLiteral("SeguimientoNota");

}  // namespace

TFrmSeguimientoNota::TFrmSeguimientoNota(core::AppContext& ctx) : ctx_(ctx), receipts_(ctx) {
    setupUi(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmSeguimientoNota::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmSeguimientoNota::BitBtn6Click);
}

void TFrmSeguimientoNota::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Checked at every showing, because the dialog outlives a single use and the permission may
    // differ the next time.
    BitBtn6->setEnabled(core::Permissions(ctx_).Activado(core::permission::kTemplateDesign));
}

void TFrmSeguimientoNota::fill(const CreditRow& row) {
    LblNota->setText(QString::number(row.Documento));
    LblCliente->setText(row.NomCliente);
    LblTotal->setText(moneyCell(row.Cantidad));
    LblSaldo->setText(moneyCell(row.Saldo));
    // Kept as a member because the report needs the unformatted values, which the grid cells no
    // longer hold.
    rows_ = receipts_.followUp(row.Documento);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(rows_.size());
    for (int r = 0; r < rows_.size(); ++r) {
        const FollowUpRow& f = rows_[r];
        setRow(DBGrid1, r,
               {dateCell(f.Fecha), moneyCell(f.Pago), f.NomUsuario, moneyCell(f.Efectivo), moneyCell(f.Tarjeta),
                moneyCell(f.Cheque)});
    }
}

void TFrmSeguimientoNota::showFor(const CreditRow& row, const devices::Printer& printer) {
    // The printer is held only while the dialog is open. After a plain fill it is empty, and both
    // buttons then do nothing.
    printer_.emplace(printer);
    fill(row);
    exec();
    printer_.reset();
}

report::ReportData TFrmSeguimientoNota::data() const {
    report::ReportData data;
    // The column names pair by position with the values passed to addRow.
    report::DataSet rows({QStringLiteral("Fecha"), QStringLiteral("Pago"), QStringLiteral("NomUsuario"),
                          QStringLiteral("Efectivo"), QStringLiteral("Tarjeta"), QStringLiteral("Cheque")});
    for (const FollowUpRow& f : rows_) rows.addRow({f.Fecha, f.Pago, f.NomUsuario, f.Efectivo, f.Tarjeta, f.Cheque});
    data.setDataSet(QStringLiteral("DsSeguimientoNota"), std::move(rows));
    // Taken from the labels, so these values reach the template as already formatted text, unlike
    // the rows.
    data.setVariable(QStringLiteral("nota"), LblNota->text());
    data.setVariable(QStringLiteral("cliente"), LblCliente->text());
    data.setVariable(QStringLiteral("total"), LblTotal->text());
    data.setVariable(QStringLiteral("saldo"), LblSaldo->text());
    return data;
}

void TFrmSeguimientoNota::BitBtn1Click() {
    if (!printer_) return;
    try {
        printer_->sink.preview(devices::layoutTemplate(printer_->locator, kTemplate, data()), QString());
    } catch (const std::exception& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmSeguimientoNota::BitBtn6Click() {
    if (!printer_) return;
    report::TemplateEditor editor(printer_->locator, kTemplate, data(), this);
    editor.exec();
}

}  // namespace morva::aftersales
