/*
 * Checks how BatchNotes selects and groups notes awaiting an invoice, on rows inserted directly
 * into tbl_app_saldos. One test builds a customer just over the per-invoice limit plus notes at
 * the edges of the selection, then reads the summaries and the split from the same BatchNotes
 * object.
 */
#include <gtest/gtest.h>

#include "pos/invoicing/batch/BatchInvoicing.h"
#include "pos/invoicing/tests/InvoicingFixture.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::invoicing::test {
namespace {

class BatchNotesTest : public InvoicingTest {
protected:
    // Each note totals 10, so expected sums are ten times the count; the default Factura "0" marks
    // a note as not invoiced.
    void saldo(qint64 id, qint64 cliente, const QDateTime& fecha, const QString& factura = QStringLiteral("0")) {
        db().insert(
            QStringLiteral("tbl_app_saldos"),
            {{"Id", id}, {"Fecha", db::sqlDateTime(fecha)}, {"Total", 10}, {"Factura", factura}, {"Cliente", cliente}});
    }
};

TEST_P(BatchNotesTest, SummariesInTheRangeAndOneInvoicePerFiveThousandNotes) {
    const QDate day = now.date();
    db().transaction([&] {
        for (qint64 id = 1; id <= 5001; ++id) saldo(id, 12, now);
    });
    // The last second of the day is in and the following midnight is out, which pins the end of
    // the range.
    saldo(6001, 3, QDateTime(day, QTime(23, 59, 59)));
    saldo(6002, 3, QDateTime(day.addDays(1), QTime(0, 0, 0)));  // after the range
    saldo(6003, 3, now, QStringLiteral("44"));                  // invoiced
    saldo(6004, 0, now);                                        // no customer

    BatchNotes notes(db(), day, day);
    const auto twelve = notes.customer(12);
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->nombre, "Cliente");
    EXPECT_EQ(twelve->notas, 5001);
    EXPECT_DOUBLE_EQ(twelve->total, 50010);
    EXPECT_FALSE(notes.customer(4));
    const auto all = notes.allCustomers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].cliente, 3);
    EXPECT_EQ(all[0].notas, 1);
    EXPECT_EQ(all[1].cliente, 12);

    const auto invoices = notes.invoices({12, 3});
    // The 5,001 notes of customer 12 split into a full invoice and one holding the note left over;
    // customer 3 adds the third. Results come in customer order, although 12 was asked for first.
    ASSERT_EQ(invoices.size(), 3u);
    EXPECT_EQ(invoices[0].cliente, 3);
    EXPECT_EQ(invoices[0].notes, std::vector<qint64>{6001});
    EXPECT_EQ(invoices[1].notes.size(), BatchNotes::kMaxNotes);
    EXPECT_EQ(invoices[1].notes.front(), 1);
    EXPECT_EQ(invoices[2].notes, std::vector<qint64>{5001});
    EXPECT_TRUE(notes.invoices({}).empty());
}

MORVA_ON_BOTH_ENGINES(BatchNotesTest);

}  // namespace
}  // namespace morva::invoicing::test
