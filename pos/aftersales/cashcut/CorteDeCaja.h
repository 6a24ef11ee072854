#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "pos/aftersales/cashcut/CashCutService.h"
#include "ui_CorteDeCaja.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::aftersales {

// "Corte de Caja": the cashier declares the drawer and the opening fund, and
// prints (and in shift mode closes) the cut. At most one is open.
class TFrmCorteDeCaja : public QWidget, public Ui::TFrmCorteDeCaja {
    Q_OBJECT
public:
    // `sink` null: the system's printers and preview.
    explicit TFrmCorteDeCaja(core::AppContext& ctx, devices::TicketSink* sink = nullptr, QWidget* parent = nullptr);
    ~TFrmCorteDeCaja() override;

    void ActivarTxt();
    void BitBtn1Click();
    void BitBtn3Click();
    void BtnProcesarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int selectedUser() const;
    CutEntry entry() const;

    core::AppContext& ctx_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    CashCutService service_;
    QList<int> IndiceUsuarios;
};

}  // namespace morva::aftersales
