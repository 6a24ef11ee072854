#pragma once

#include <QList>
#include <memory>

#include "pos/aftersales/layaways/LayawayService.h"
#include "pos/core/testing/CoreFixture.h"
#include "pos/devices/testing/RecordingSink.h"

namespace morva::aftersales::test {

// A started context on 2024-05-17 10:30 with cashier 2 "Cajero Uno" and
// supervisor 3 "Supervisora" logged in as 2, customer 15 "Ana Ruiz" with
// e-wallet card "MON000123" (balance 450), products 1 "Taladro" and 2
// "Martillo" (10 in stock, 5 in warehouse 2), 3 "Juego" (a kit of two
// Martillos and one Taladro) and 4 "Instalación" (a service); the next sale
// note is 500; receipts previewed.
class LayawayTest : public core::test::CoreFixture {
protected:
    void SetUp() override;

    struct Line {
        qint64 codigo;
        double cantidad;
        double precio;
    };
    // A layaway made at the sales screen: header, first payment of `abonado`
    // in cash, and lines at their price (their subtotals make the total).
    int layaway(double abonado, const QList<Line>& lines, int almacen = 0);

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
