#pragma once

#include <QDialog>
#include <QList>

#include "pos/goods/purchases/history/PurchaseHistory.h"
#include "pos/goods/purchases/history/ui_ReimpresionCompras.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Reimpresión Compras": the stored purchases by document, supplier and
// age; reprints a purchase's voucher, or, opened by the label screen, hands
// its lines to that screen's list ("&Cargar"). Lives for the whole run and
// keeps its filters and its last list between showings.
class TFrmReimpresionCompras : public QDialog, public Ui::TFrmReimpresionCompras {
    Q_OBJECT
public:
    explicit TFrmReimpresionCompras(core::AppContext& ctx);

    // Reopens the list with its last filter and shows the dialog modally;
    // `padre` is the label screen that opened it, or null.
    void showFor(PurchaseLabelTarget* padre);
    // The list reopened with its last filter and the buttons for `padre`.
    void prepare(PurchaseLabelTarget* padre);

    void reimprimir();
    void cargar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSuppliers();
    void documentFilter();
    void supplierChanged();
    void ageChanged();
    void reload();
    void showSelectedLines();
    std::optional<int> chosenSupplier() const;
    std::optional<qint64> selected() const;

    core::AppContext& ctx_;
    PurchaseHistory history_;
    HistoryFilter filter_;
    QList<StoredPurchase> rows_;
    QList<int> IndiceProveedores;
    PurchaseLabelTarget* Padre = nullptr;
};

}  // namespace morva::goods
