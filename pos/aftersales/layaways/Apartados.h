#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "pos/aftersales/layaways/LayawayService.h"
#include "ui_Apartados.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::aftersales {

// "Apartados": the layaways with their lines, customer and e-wallet;
// deposits, pay-offs, cancellations, product removal, the ticket reprint and
// the payment history. A new window each time.
class TFrmApartados : public QWidget, public Ui::TFrmApartados {
    Q_OBJECT
public:
    // `sink` null: the system's printers and preview.
    explicit TFrmApartados(core::AppContext& ctx, devices::TicketSink* sink = nullptr, QWidget* parent = nullptr);
    ~TFrmApartados() override;

    // Lists the layaways again by the filter boxes, keeping the selected one.
    void refreshList();
    LayawayService& service() { return service_; }
    const QList<LayawayRow>& shownRows() const { return rows_; }
    // The wallet card loaded, empty when none.
    QString wallet() const { return wallet_; }

    void ChkTodosClick();
    void DSApartadosDataChange();
    void RbMonederoClick();
    void Edit4Enter();    // Enter in the e-wallet box
    void BitBtn1Click();  // "Abonar"
    void BitBtn2Click();  // "Pagar Totalmente"
    void BitBtn3Click();  // "Cancelar Apartado"
    void BitBtn5Click();  // "Eliminar Producto"
    void BitBtn6Click();  // "Reimprimir Apartado"
    void BitBtn4Click();  // "Historial de Pagos"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyModules();
    void filterBy(QLineEdit* box);
    LayawayFilter currentFilter() const;
    std::optional<LayawayRow> selected() const;
    LayawayTender tender() const;
    void loadWallet(const QString& code);
    void askForCard();
    void resetTender();

    core::AppContext& ctx_;
    std::unique_ptr<devices::TicketSink> systemSink_;
    LayawayService service_;
    QList<LayawayRow> rows_;
    QList<LayawayLine> lines_;
    QString wallet_;
};

}  // namespace morva::aftersales
