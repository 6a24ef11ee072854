#pragma once

#include <QList>
#include <QString>

#include "pos/core/Neighbours.h"

namespace morva::core::test {

// The after-sales service of a test: records which opener each sales screen
// reached; a top-up is never sent.
struct RecordingAfterSales : AfterSales {
    struct Call {
        QString opener;  // "openTopUp", "openCancellations", "openQuotation", "assignWorkOrder", "openWorkOrder"
        SalesScreen* ventas;
    };
    QList<Call> calls;

    TopUpAnswer AplicaRecargasServicios(int) override { return {}; }
    void openTopUp(SalesScreen& ventas) override { calls.append({QStringLiteral("openTopUp"), &ventas}); }
    void openCancellations(SalesScreen& ventas) override {
        calls.append({QStringLiteral("openCancellations"), &ventas});
    }
    void openQuotation(SalesScreen& ventas) override { calls.append({QStringLiteral("openQuotation"), &ventas}); }
    void openWorkOrders(SalesScreen& ventas, bool assign) override {
        calls.append({assign ? QStringLiteral("assignWorkOrder") : QStringLiteral("openWorkOrder"), &ventas});
    }
};

}  // namespace morva::core::test
