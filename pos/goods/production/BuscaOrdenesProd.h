#pragma once

#include <QDialog>
#include <QList>

#include "pos/goods/production/ProductionOrders.h"
#include "pos/goods/production/ui_BuscaOrdenesProd.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

class TFrmOrdenProduccion;

// "Buscar Orden de Producción": the stored orders, newest first, with the
// lines of the selected one; opens one in the order screen or deletes it.
class TFrmBuscaOrdenesProd : public QDialog, public Ui::TFrmBuscaOrdenesProd {
    Q_OBJECT
public:
    TFrmBuscaOrdenesProd(core::AppContext& ctx, TFrmOrdenProduccion& Padre);

    void reload();
    void abrir();
    void borrarOrden();

private:
    void showLines();

    core::AppContext& ctx_;
    TFrmOrdenProduccion& Padre;
    ProductionOrders orders_;
    QList<qint64> ids_;
};

}  // namespace morva::goods
