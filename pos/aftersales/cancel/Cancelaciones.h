#pragma once

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

#include "pos/aftersales/cancel/CancellationService.h"
#include "ui_Cancelaciones.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::aftersales {

// "Cancelaciones": stored sales cancelled whole or returned line by line,
// remissions and cash withdrawals cancelled. Made on demand, shown modally.
class TFrmCancelaciones : public QDialog, public Ui::TFrmCancelaciones {
    Q_OBJECT
public:
    // `sink` null: the system's printers and preview.
    explicit TFrmCancelaciones(core::AppContext& ctx, devices::TicketSink* sink = nullptr, QWidget* parent = nullptr);
    ~TFrmCancelaciones() override;

    // The lists of the last day, the permission modules, the "Notas" tab.
    void FormActivate();
    void Edit1KeyDown();  // Enter in "No. de Nota:"
    void CmbDiasChange();
    void TxtRemisionKeyDown();  // Enter in "No. de Remisión:"
    void CmbDiasRemisionesChange();
    void BitBtn1Click();  // "Cancelar toda la venta"
    void BitBtn2Click();  // "Devolver el Producto"
    void BitBtn3Click();  // "Imprimir Comprobante"
    void BitBtn6Click();  // "Modificar Reporte"
    void BitBtn7Click();  // "Cancelar la Remisión"
    void BitBtn8Click();  // "Borrar Registro"
    void BitBtn9Click();  // "Cancelar" of the withdrawals

    const QList<DocumentRow>& shownSales() const { return sales_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void applyModules();
    void listSales(const ListFilter& filter);
    void DSventasDataChange();
    void DSproductosDataChange();
    void listRemissions(const ListFilter& filter);
    void showRemissionLines();
    void listWithdrawals();
    void prepareCGrid();
    void afterSaleChange();
    std::optional<DocumentRow> selectedSale() const;
    std::optional<DocumentLine> selectedLine() const;

    core::AppContext& ctx_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    CancellationService service_;
    ListFilter salesFilter_;
    ListFilter remissionsFilter_;
    QList<DocumentRow> sales_;
    QList<DocumentLine> lines_;
    QList<DocumentRow> remissions_;
    QList<WithdrawalRow> withdrawals_;
};

}  // namespace morva::aftersales
