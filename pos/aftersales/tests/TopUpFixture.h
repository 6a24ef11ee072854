#pragma once

#include <memory>

#include "pos/aftersales/topups/ServiceSoap.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "tests/support/FakeTopUpProvider.h"

namespace morva::aftersales::test {

using morva::test::FakeTopUpProvider;
using morva::test::fieldsOf;

// The fake provider as a platform of the client, trusting the test CA.
topups::Platform platformOf(const FakeTopUpProvider& provider);

// A started context (cashier 2) with top-ups on, both platforms pointed at
// their fake provider through Instalacion.ini's test CA, and accounts
// 10/20/30 with cashier code "9999" (platform 2: 11/21/31, "8888").
class TopUpTest : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override;

    // A captured movement; its Id.
    int movement(int producto, double monto, const QString& referencia1, int servicio = 1);
    // The top-up answers stored for a movement: "code|TransactionId|date".
    QStringList answers(int movimiento);
    int count(const QString& sql) { return ctx->cnn().scalar(sql).toInt(); }
    // A carrier and its products, as stored.
    void carrier(int id, int service, const QString& nombre);
    void product(int id, int carrierId, int service, const QString& nombre, double monto, int tamRef1, double cargo = 0,
                 const QString& referencia1 = QStringLiteral("Teléfono"));

    std::unique_ptr<FakeTopUpProvider> first, second;
};

}  // namespace morva::aftersales::test
