#pragma once

#include <QList>
#include <memory>

#include "pos/aftersales/layaways/LayawayService.h"
#include "pos/core/testing/CoreFixture.h"
#include "pos/devices/testing/RecordingSink.h"

namespace morva::aftersales::test {

// What the layaway tests find in the database, beside cashier 2 "Cajero
// Uno": supervisor 3 "Supervisora", customer 15 "Ana Ruiz" with e-wallet card
// "MON000123" (balance 450; cards are "MON" and six more characters) and 16
// "Beto Sol" without one, products 1 "Taladro" and 2 "Martillo" (10 in
// stock, 5 in warehouse 2), 3 "Juego" (a kit of two Martillos and one
// Taladro) and 4 "Instalación" (a service); the next sale note is 500;
// receipts previewed; stock taken when the layaway is made.
void seedLayawayData(core::AppContext& ctx);

struct LayawayLineSpec {
    qint64 codigo;
    double cantidad;
    double precio;
};
// A layaway of customer 15 as the sales screen makes it: header, a first
// payment of `abonado` in cash, and lines whose subtotals make the total.
int addLayaway(db::Database& db, double abonado, const QList<LayawayLineSpec>& lines, int almacen = 0);

// The service on a started context of 2024-05-17 10:30 over that data, with
// cashier 2 logged in.
class LayawayTest : public core::test::CoreFixture {
protected:
    void SetUpWithDatabase() override;

    int layaway(double abonado, const QList<LayawayLineSpec>& lines, int almacen = 0) {
        return addLayaway(ctx->cnn(), abonado, lines, almacen);
    }
    LayawayService& service() { return *service_; }
    double value(const QString& sql, const QVariantMap& params = {});
    int count(const QString& sql, const QVariantMap& params = {}) { return int(value(sql, params)); }
    double stock(qint64 producto, int almacen = 0);
    // From now on every insert into `table` fails.
    void failInserts(const QString& table);

    devices::test::RecordingSink sink;
    std::unique_ptr<LayawayService> service_;
};

}  // namespace morva::aftersales::test
