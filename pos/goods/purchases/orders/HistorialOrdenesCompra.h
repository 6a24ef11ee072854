#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <optional>

#include "pos/goods/purchases/orders/PurchaseOrders.h"
#include "pos/goods/purchases/orders/ui_HistorialOrdenesCompra.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

class TFrmCompras;
class TFrmOrdenDeCompra;

// "Historial Órdenes de Compra": the stored orders, to reprint, delete, load
// back into the order capture (caller 1, the order screen) or into the
// purchase screen (caller 2). Lives for the whole run.
class TFrmHistorialOrdenesCompra : public QDialog, public Ui::TFrmHistorialOrdenesCompra {
    Q_OBJECT
public:
    explicit TFrmHistorialOrdenesCompra(core::AppContext& ctx);

    // Sets the caller and shows the dialog modally.
    void showFor(int ventana, TFrmOrdenDeCompra* padre, TFrmCompras* padre2);
    // The caller set and the list reloaded, without showing.
    void prepare(int ventana, TFrmOrdenDeCompra* padre, TFrmCompras* padre2);

    void reimprimir();
    void cargar();
    void borrar();

private:
    void reload();
    void showSelectedLines();
    std::optional<qint64> selected() const;

    core::AppContext& ctx_;
    PurchaseOrders orders_;
    QList<StoredOrder> rows_;
    int Ventana = 1;
    QPointer<TFrmOrdenDeCompra> Padre;
    QPointer<TFrmCompras> Padre2;
};

}  // namespace morva::goods
