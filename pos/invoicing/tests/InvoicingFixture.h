#pragma once

#include <QDateTime>

#include <filesystem>
#include <memory>

#include "common/SecretBox.h"
#include "pos/core/MessageService.h"
#include "pos/invoicing/Cfdi33Invoicing.h"
#include "pos/invoicing/tests/FakeFel.h"
#include "tests/support/TestDatabase.h"

namespace morva::invoicing::test {

// A company with the SAT's test issuer, a customer, two products, the fake
// provider and a fixed clock, on each engine.
class InvoicingTest : public morva::test::EngineTest {
protected:
    void SetUpWithDatabase() override;

    // A note of `lines` (price without IVA, quantity), every line bearing IVA.
    qint64 addNote(qint64 id, const std::vector<std::pair<double, double>>& lines);
    void setSetting(int id, const QString& value);
    qint64 counter();
    QString factura(qint64 note);
    qint64 count(const QString& table);
    Cfdi33Invoicing invoicing(StampingEndpoints endpoints);
    Cfdi33Invoicing invoicing() { return invoicing(fel.endpoints()); }
    InvoiceRequest detailed(std::vector<qint64> notes);

    FakeFel fel;
    core::RecordedMessages messages;
    QDateTime now{QDate(2026, 12, 16), QTime(10, 0, 0)};
    std::filesystem::path serverFolder;
    const SecretBox* secrets = nullptr;
};

}  // namespace morva::invoicing::test
