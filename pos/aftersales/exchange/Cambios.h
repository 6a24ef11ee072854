#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "pos/aftersales/exchange/ExchangeCart.h"
#include "pos/aftersales/exchange/ExchangeService.h"
#include "pos/core/Pick.h"
#include "ui_Cambios.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::aftersales {

// "Cambios": goods that come back and goods that go out, the money
// difference, and the exchange stored and printed. A new window each time.
class TFrmCambios : public QWidget, public Ui::TFrmCambios, public core::PickCaller {
    Q_OBJECT
public:
    // `sink` null: the system's printers and preview.
    explicit TFrmCambios(core::AppContext& ctx, devices::TicketSink* sink = nullptr, QWidget* parent = nullptr);
    ~TFrmCambios() override;

    // The product typed in Edit1 (Edit2) into its panel's label and price box.
    void BuscaProducto();
    void BuscaProducto2();
    // A product picked in the search: option 1 the first panel, 2 the second.
    void takePick(const core::Pick& pick) override;

    void BitBtn1Click();  // "Agregar" of the goods coming back
    void BitBtn2Click();  // "Agregar" of the goods going out
    void AceptarClick();
    void cancelarClick();
    void BitBtn4Click();  // "Historial"
    void BitBtn6Click();  // "Modificar Reporte"

    const ExchangeCart& cart() const { return cart_; }

private:
    void openSearch(int opcion);
    void codeEntered(QLineEdit* box, int opcion);
    void add(ExchangeCart::Side side);
    void showSide(ExchangeCart::Side side);
    void CalculaDif();
    void FormatGrid();

    core::AppContext& ctx_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    ExchangeService service_;
    ExchangeCart cart_;
    std::optional<ExchangeProduct> qproductos2_;  // the last product looked up, for the next "Agregar"
};

}  // namespace morva::aftersales
