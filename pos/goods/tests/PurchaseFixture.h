#pragma once

#include <QList>

#include "pos/goods/purchases/PurchaseCapture.h"
#include "pos/goods/purchases/PurchaseSave.h"
#include "pos/goods/tests/GoodsFixture.h"

namespace morva::goods::test {

// Batches handed to the save as if typed in the dialog; counts the askings.
class FakeBatches : public BatchProvider {
public:
    std::optional<QList<PurchaseBatch>> batchesFor(const PurchaseProduct& product) override {
        asked << product.id;
        if (!answer) return std::nullopt;
        return answer;
    }
    QList<qint64> asked;
    std::optional<QList<PurchaseBatch>> answer = QList<PurchaseBatch>{{QStringLiteral("L1"), QDate(2025, 1, 31)}};
};

// The goods fixture with IVA 16, supplier 3 "Distribuidora Norte" (30 days'
// credit), warehouse 2 "Bodega", family 2 (margin 20) and two products:
// 101 taxable, margin 30, cost 11.60, stock 5; 7501 not taxable, margin 0
// (its family's 20), cost 8, stock 24, 12 per package.
class PurchaseTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override;

    // Adds `code` to the capture with a quantity and a cost as typed.
    void add(const QString& code, const QString& cantidad, const QString& costo, bool paquetes = false);
    QString cell(int line, int column) const { return capture->lines[line][column]; }
    PurchaseChoices cash(const QString& documento) const;

    std::unique_ptr<PurchaseCapture> capture;
    FakeBatches batches;
};

}  // namespace morva::goods::test
