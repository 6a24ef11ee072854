#pragma once

#include <QWidget>

#include "pos/core/Pick.h"
#include "pos/sales/offers/OfferDraft.h"
#include "ui_Ofertas.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Ofertas": the offers still running, their products, and the panel in which
// a new offer is written (OfferDraft) or the selected one deleted.
class TFrmOfertas : public QWidget, public Ui::TFrmOfertas, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmOfertas(core::AppContext& ctx, QWidget* parent = nullptr);

    // The product search's pick for "Código".
    void takePick(const core::Pick& pick) override;

    void agregar();
    void guardar();
    void borrar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOffers();
    void showDetails();
    void showDraft();
    void lookUpCode();
    void openProductSearch();
    void resetPanel();

    core::AppContext& ctx_;
    OfferDraft draft_;
};

}  // namespace morva::sales
