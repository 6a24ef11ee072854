#pragma once

#include <QDialog>
#include <optional>

#include "pos/aftersales/credit/CreditService.h"
#include "pos/aftersales/credit/Receipts.h"
#include "ui_SeguimientoNota.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// "Seguimiento a Nota": a credit note's sale and every payment applied to it.
// Lives for the whole run.
class TFrmSeguimientoNota : public QDialog, public Ui::TFrmSeguimientoNota {
    Q_OBJECT
public:
    explicit TFrmSeguimientoNota(core::AppContext& ctx);

    // Fills the labels and rows for `row` and shows the dialog modally,
    // previewing through `printer`.
    void showFor(const CreditRow& row, const devices::Printer& printer);
    // Fills without showing.
    void fill(const CreditRow& row);
    void BitBtn1Click();  // "&Imprimir"
    void BitBtn6Click();  // "Modificar Reporte"

protected:
    void showEvent(QShowEvent* event) override;

private:
    report::ReportData data() const;

    core::AppContext& ctx_;
    Receipts receipts_;
    QList<FollowUpRow> rows_;
    std::optional<devices::Printer> printer_;
};

}  // namespace morva::aftersales
