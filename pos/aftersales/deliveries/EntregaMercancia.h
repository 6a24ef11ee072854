#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "pos/aftersales/deliveries/DeliveryPicks.h"
#include "pos/aftersales/deliveries/DeliveryService.h"
#include "pos/core/Pick.h"
#include "ui_EntregaMercancia.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::aftersales {

// "Entrega de Mercancía": the notes with goods still to hand over, the
// quantities picked from their lines, the delivery and its receipt. A new
// window each time.
class TFrmEntregaMercancia : public QWidget, public Ui::TFrmEntregaMercancia, public core::PickCaller {
    Q_OBJECT
public:
    // `sink` null: the system's preview.
    explicit TFrmEntregaMercancia(core::AppContext& ctx, devices::TicketSink* sink = nullptr,
                                  QWidget* parent = nullptr);
    ~TFrmEntregaMercancia() override;

    DeliveryService& service() { return service_; }
    const DeliveryPicks& picks() const { return picks_; }
    int ClienteId() const { return clienteId_; }
    // The note of each item of LstNotas.
    const QList<int>& IndiceNotas() const { return indiceNotas_; }

    // The customer picked in the search: that customer's pending notes.
    void takePick(const core::Pick& pick) override;

    void BtnFiltrarClick();
    void BitBtn13Click();  // "&Sel. Cliente (F2)"
    void BitBtn7Click();   // "Reiniciar"
    void LstNotasClick();
    void GridPendientesClick();
    void BtnAgregarClick();
    void BitBtn2Click();  // "Eliminar"
    void BtnEntregarClick();
    void BitBtn4Click();  // "Cancelar"
    void BtnHistorialClick();
    void BitBtn6Click();  // "Modificar Comprobante"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyModules();
    // Lists the notes (mode 1 all, 2 the typed note, 3 the customer's); the
    // picks go, as no note is selected any more.
    void listNotes(PendingNotesFilter filter);
    // The selected pending row's available quantity into "Cantidad:".
    void copyAvailable();
    void showPicks();

    core::AppContext& ctx_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    DeliveryService service_;
    DeliveryPicks picks_;
    QList<int> indiceNotas_;
    int clienteId_ = 0;
};

}  // namespace morva::aftersales
