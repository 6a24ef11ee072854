#pragma once

#include <QWidget>
#include <memory>

#include "pos/aftersales/credit/Receipts.h"
#include "ui_HistorialPagos.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::aftersales {

// "Historial de Pagos": the receipts of the customer of the credit window
// that opened it, between two days, as a report.
class TFrmHistorialPagos : public QWidget, public Ui::TFrmHistorialPagos {
    Q_OBJECT
public:
    // `sink` null: the system's preview.
    TFrmHistorialPagos(core::AppContext& ctx, int cliente, devices::TicketSink* sink = nullptr,
                       QWidget* parent = nullptr);
    ~TFrmHistorialPagos() override;

    int cliente() const { return cliente_; }
    void BitBtn1Click();  // "Generar Reporte"
    void BitBtn6Click();  // "Modificar Reporte"

protected:
    void showEvent(QShowEvent* event) override;

private:
    core::AppContext& ctx_;
    int cliente_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    devices::TicketSink& sink_;
};

}  // namespace morva::aftersales
