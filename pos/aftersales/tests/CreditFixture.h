#pragma once

#include <QDateTime>
#include <memory>

#include "pos/aftersales/credit/CreditService.h"
#include "pos/core/testing/CoreFixture.h"
#include "pos/devices/testing/RecordingSink.h"

namespace morva::aftersales::test {

// A started context on 2024-05-17 10:30 with cashier 2 logged in, customers
// 15 "Ana Ruiz" and 16 "Beto Sol", the credit note printed by preview, and a
// bank account 1 "Banamex-001" holding 1,000.
class CreditTest : public core::test::CoreFixture {
protected:
    void SetUpWithDatabase() override;

    // A credit note of one line (`PrecioSIVA` before 16 % VAT, unless `iva` 0)
    // sold the 1st of May 2024 and due on `dueDay` of May; its credit row Id.
    qint64 note(int cliente, int documento, double cantidad, int dueDay, double saldo = -1);
    CreditService& service() { return *service_; }
    PaymentInput input(int cliente, const QString& amount) const;
    double value(const QString& sql, const QVariantMap& params = {});
    int count(const QString& sql, const QVariantMap& params = {}) { return int(value(sql, params)); }
    QString text(const QString& sql, const QVariantMap& params = {});
    // From now on every insert into `table` fails with "sin <table>".
    void failInserts(const QString& table);

    devices::test::RecordingSink sink;
    std::unique_ptr<CreditService> service_;
};

}  // namespace morva::aftersales::test
