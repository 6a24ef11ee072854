#pragma once

#include <QDialog>

#include "pos/goods/purchases/PurchaseSave.h"
#include "pos/goods/purchases/ui_LotesyCaducidades.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Captura de Lotes y Caducidades": the batches of one product received in a
// purchase. It closes only through "Guardar" with at least one batch; the
// purchase writes the batches with the rest of the purchase.
class TFrmLotesyCaducidades : public QDialog, public Ui::TFrmLotesyCaducidades {
    Q_OBJECT
public:
    explicit TFrmLotesyCaducidades(core::AppContext& ctx, QWidget* parent = nullptr);

    void IniciaGrid();
    // Shows the dialog for the product and gives the batches captured.
    QList<PurchaseBatch> capture(const PurchaseProduct& product);
    QList<PurchaseBatch> batches() const;

    void reject() override {}  // no way out but "Guardar"

private:
    void agregar();
    void guardar();

    core::AppContext& ctx_;
};

// The purchase save's batches, asked through the dialog.
class DialogBatches : public BatchProvider {
public:
    DialogBatches(core::AppContext& ctx, QWidget* parent) : ctx_(ctx), parent_(parent) {}
    std::optional<QList<PurchaseBatch>> batchesFor(const PurchaseProduct& product) override;

private:
    core::AppContext& ctx_;
    QWidget* parent_;
};

}  // namespace morva::goods
