#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "pos/core/Pick.h"
#include "pos/goods/purchases/orders/OrderCapture.h"
#include "pos/goods/purchases/orders/PurchaseOrders.h"
#include "pos/goods/purchases/orders/ui_OrdenDeCompra.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Ordenes de Compra": builds an order to one supplier from typed or
// searched products or from the supplier's products to reorder, stores it
// and shows it printed. The capture is this workstation's and stays when the
// screen closes.
class TFrmOrdenDeCompra : public QWidget, public Ui::TFrmOrdenDeCompra, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmOrdenDeCompra(core::AppContext& ctx, QWidget* parent = nullptr);

    bool hasLines() const { return !capture_.lines().isEmpty(); }
    // The history's "Cargar": the capture replaced by a stored order's lines
    // and the header boxes set from it.
    void loadOrder(const OrderHeader& header, const QList<OrderLine>& lines);

    void takePick(const core::Pick& pick) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadSuppliers();
    void buscar();
    void resolveCode();
    void showFound();
    void agregar();
    void importar(bool onlySuggested);
    void borrarProducto();
    void cancelarCaptura();
    void aceptar();
    void historial();
    void modificarReporte();
    void cellEdited(int row, int column);
    void refresh();
    void clearEntry();
    std::optional<int> chosenSupplier() const;

    core::AppContext& ctx_;
    PurchaseOrders orders_;
    OrderCapture capture_;
    QList<OrderLine> lines_;
    std::optional<OrderProduct> found_;
    QList<int> IndiceProveedores;
    bool filling_ = false;
};

}  // namespace morva::goods
