#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "pos/aftersales/layaways/LayawayService.h"
#include "ui_HistorialPagosApar.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

class TFrmApartados;

// "Historial de Pagos a Apartados": the layaway payments, newest first, with
// the reprint of a receipt and the cancellation of a payment. Lives for the
// whole run; the layaway window that shows it sets `Padre`, through whose
// printing it reprints and whose list it refreshes.
class TFrmHistorialPagosApar : public QDialog, public Ui::TFrmHistorialPagosApar {
    Q_OBJECT
public:
    explicit TFrmHistorialPagosApar(core::AppContext& ctx, QWidget* parent = nullptr);
    ~TFrmHistorialPagosApar() override;

    QPointer<TFrmApartados> Padre;

    const QList<LayawayPaymentRow>& shownRows() const { return rows_; }
    void reload();
    void DSPAgosDataChange();
    void BitBtn3Click();  // "&Reimprimir"
    void BitBtn1Click();  // "Cancelar Pago"

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<LayawayPaymentRow> selected() const;

    core::AppContext& ctx_;
    QList<LayawayPaymentRow> rows_;
};

}  // namespace morva::aftersales
