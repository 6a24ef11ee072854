#pragma once

#include <functional>

#include "pos/core/testing/FakeNeighbours.h"
#include "pos/sales/save/SaleSave.h"
#include "pos/sales/tests/CartFixture.h"

namespace morva::sales::test {

// The top-up provider: answers every movement with `answer` and stores it as
// the real service does.
struct FakeAfterSales : core::test::RecordingAfterSales {
    db::Database* db = nullptr;
    core::TopUpAnswer answer{true, QStringLiteral("000"), QStringLiteral("7781"), QStringLiteral("A-55"),
                             QStringLiteral("Recarga exitosa")};
    QList<int> sent;
    std::function<void()> afterAnswer;  // what goes wrong once the provider answered
    core::TopUpAnswer AplicaRecargasServicios(int Id) override;
};

// A cart on a fresh company database with products 7501 (stock 10, $100) and
// 7502 (stock 20, $10, IEPS 8), note counter at 1001, the cloud queue on and
// a cash limit, so the running cash is kept.
class SaleSaveTest : public CartTest {
protected:
    void SetUpWithDatabase() override;

    SaleSaveContext context();
    SaleSaveResult save(const SaleInput& sale);
    // The cart of 7501 x2 and 7502 x3, paid with `cash`.
    SaleInput cashSale(double cash);

    double number(const QString& sql, const QVariantMap& params = {});
    int count(const QString& table);
    double stock(qint64 producto) {
        return number("SELECT Existencia FROM tbl_app_productos WHERE Id = :id", {{"id", producto}});
    }
    // Every further insert into tbl_app_kardex of a note that already has a line fails.
    void failSecondLine();

    FakeAfterSales afterSales;
};

}  // namespace morva::sales::test
