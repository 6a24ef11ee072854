#pragma once

#include <memory>

#include <QList>
#include <QWidget>

#include "pos/aftersales/ScreenPrinter.h"
#include "pos/aftersales/workorders/WorkOrderStore.h"
#include "pos/core/Pick.h"
#include "ui_OrdenesDeTrabajo.h"

class QLabel;
class QLineEdit;

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// "Ordenes de Trabajo": creates, opens, edits and prints work orders, one
// tab per open order. A new child window each time.
class TFrmOrdenesDeTrabajo : public QWidget, public Ui::TFrmOrdenesDeTrabajo, public core::PickCaller {
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 100;

    // `sink` null: the system's printers and preview.
    explicit TFrmOrdenesDeTrabajo(core::AppContext& ctx, devices::TicketSink* sink = nullptr,
                                  QWidget* parent = nullptr);

    int OrdenId = 0;
    QList<int> IndiceTabs;  // the order of each tab, by position

    void SeleccionarOrden(int Id);
    void BtnNuevoClick();
    void BtnAbrirClick();
    void BitBtn3Click();  // "Cerrar": the current tab
    void BtnFiltrarClick();
    void BtnGuardarClick();
    void AgregarComentarioClick();
    void BtnBorrarConceptoClick();
    void BtnImprimirClick();
    void BitBtn6Click();  // "&Modificar Comprobante"
    void takePick(const core::Pick& pick) override;

    QList<QLabel*> fieldLabels;
    QList<QLineEdit*> fieldBoxes;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool allowed(int module) const;
    void showOrder();
    void showCommentsAndConcepts();
    void applyModules(bool terminada);
    report::ReportData printData() const;

    core::AppContext& ctx_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    devices::Printer printer_;
    WorkOrderStore store_;
    OrderFields fields_;
    WorkOrder order_;
    int cliente_ = 0;  // the customer loaded (QClientes)
    QList<OrderConcept> concepts_;
};

}  // namespace morva::aftersales
