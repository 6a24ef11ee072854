#pragma once

#include <QWidget>

#include "pos/goods/stock/ui_QuickPRod.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

class QuickProductModel;

// "Catálogo Rápido de Productos": the whole catalogue in one editable grid;
// stock changes are logged as adjustments, price and cost changes in the
// price history.
class TFrmQuickPRod : public QWidget, public Ui::TFrmQuickPRod {
    Q_OBJECT
public:
    explicit TFrmQuickPRod(core::AppContext& ctx);

    QuickProductModel* model() const { return model_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Buscar();
    void existenciaEnAlmacenes();

    core::AppContext& ctx_;
    QuickProductModel* model_;
};

}  // namespace morva::goods
