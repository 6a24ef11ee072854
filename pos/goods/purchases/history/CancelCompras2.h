#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "pos/goods/purchases/StoredPurchases.h"
#include "pos/goods/purchases/history/ui_CancelCompras2.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Cancelar Compras": cancels a whole stored purchase. Lives for the whole
// run; its list is reloaded at every showing.
class TFrmCancelCompras2 : public QDialog, public Ui::TFrmCancelCompras2 {
    Q_OBJECT
public:
    explicit TFrmCancelCompras2(core::AppContext& ctx);

    void showModal();
    void reload();
    void cancelarCompra();

private:
    void showSelectedLines();
    std::optional<qint64> selected() const;

    core::AppContext& ctx_;
    QList<StoredPurchase> rows_;
};

}  // namespace morva::goods
