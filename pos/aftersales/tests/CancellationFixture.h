#pragma once

#include <functional>
#include <memory>

#include "pos/aftersales/cancel/CancellationService.h"
#include "pos/core/testing/CoreFixture.h"
#include "pos/devices/testing/RecordingSink.h"

namespace morva::aftersales::test {

// A started context with user 5 at the till, the cloud queue on, cancellation
// tickets printed once on "TICKETS" (narrow), and the catalogue: 7501 "Jabón"
// (stock 10, warehouse-2 row 5), 7502 "Cloro" (stock 4), kit 8000 = 8100 × 4
// (stock 20) + 8200 × 1 (stock 3), service 9000, wallet 3 "MON0003" at 40.
class CancellationTest : public core::test::CoreFixture {
protected:
    void SetUpWithDatabase() override;

    // A sale header of user 2 and its lines.
    void sale(qint64 id, double total, bool credito = false, const QString& factura = "0", int almacen = 0);
    // A line of `sale`; its Id.
    qint64 line(qint64 sale, qint64 codigo, double cantidad, double precio, const QVariantMap& extra = {});
    // Credit sale 1001 of acceptance: 7501 × 2 at 116 (wallet 3 earned 10),
    // kit 8000 × 1 at 232, credit row 40 for 464.
    void creditSale1001();

    double value(const QString& sql, const QVariantMap& params = {});
    int count(const QString& sql, const QVariantMap& params = {}) { return int(value(sql, params)); }
    QString text(const QString& sql, const QVariantMap& params = {});
    double stock(qint64 producto) {
        return value("SELECT Existencia FROM tbl_app_productos WHERE Id = :id", {{"id", producto}});
    }
    // From now on every insert into `table` fails.
    void failInserts(const QString& table);

    CancellationService& service() { return *service_; }
    // The service at another till, on its own context; it prints nothing.
    std::unique_ptr<CancellationService> serviceAt(core::AppContext& at);
    // Runs `work` at another till that answers Yes, as a race workstation.
    std::function<void(std::unique_ptr<db::Database>)> till(
        const std::function<void(CancellationService&, core::RecordedMessages&)>& work);

    devices::test::RecordingSink sink;
    std::unique_ptr<CancellationService> service_;
};

}  // namespace morva::aftersales::test
