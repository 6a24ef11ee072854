#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "pos/aftersales/workorders/WorkOrderStore.h"
#include "ui_BuscarOrdenDeTrabajo.h"

namespace morva::core {
class AppContext;
class SalesScreen;
}  // namespace morva::core

namespace morva::aftersales {

class TFrmOrdenesDeTrabajo;

// "Buscar Orden de Trabajo": finds an order by number or customer and hands
// it to its caller as `ventana` says (OrderPick).
class TFrmBuscarOrdenDeTrabajo : public QDialog, public Ui::TFrmBuscarOrdenDeTrabajo {
    Q_OBJECT
public:
    explicit TFrmBuscarOrdenDeTrabajo(core::AppContext& ctx, QWidget* parent = nullptr);

    int ventana = 0;
    QPointer<TFrmOrdenesDeTrabajo> Padre;  // ventana 1
    core::SalesScreen* Padre2 = nullptr;   // ventana 2 and 3

    void TxtNumeroChange();
    void TxtClienteChange();
    void GridDblClick();
    const QList<FoundOrder>& shown() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows(const QList<FoundOrder>& rows);

    core::AppContext& ctx_;
    WorkOrderStore store_;
    QList<FoundOrder> rows_;
};

}  // namespace morva::aftersales
