#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "pos/goods/purchases/StoredPurchases.h"
#include "pos/goods/purchases/returns/PurchaseReturn.h"
#include "pos/goods/purchases/returns/ui_DevolucionesCompra.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Devoluciones a Compras": lists quantities of one purchase's lines and
// returns them to the supplier ("Devolver").
class TFrmDevolucionesCompra : public QWidget, public Ui::TFrmDevolucionesCompra {
    Q_OBJECT
public:
    explicit TFrmDevolucionesCompra(core::AppContext& ctx, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadPurchases();
    void purchaseChosen();
    void showPurchaseLines(qint64 compra);
    void lineClicked(int row);
    void agregar();
    void devolver();
    void limpiar();
    void eliminarLinea();
    void FormatGrid();
    void showEntries();
    std::optional<qint64> selectedPurchase() const;

    core::AppContext& ctx_;
    QList<StoredPurchase> purchases_;
    std::optional<qint64> shown_;  // the purchase whose lines are shown
    QList<StoredLine> lines_;
    ReturnList list_;
};

}  // namespace morva::goods
