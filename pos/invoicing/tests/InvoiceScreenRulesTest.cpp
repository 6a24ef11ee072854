/*
 * Checks the wording and rules behind the invoice screen in two ways. Plain tests call the line,
 * grouping, mode and refusal functions with literal values, while a database suite runs the list
 * queries on each engine. That suite inserts notes dated relative to the fixture's fixed clock,
 * and the lists object reads the same clock, so period limits don't depend on the day of the run.
 * Results are compared as ordered note ids or whole display lines, so sorting and wording both
 * count.
 */
#include <gtest/gtest.h>

#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/screen/InvoiceScreenRules.h"
#include "pos/invoicing/tests/InvoicingFixture.h"
#include "schema/SqlTime.h"

namespace morva::invoicing::test {
namespace {

TEST(InvoiceScreenLines, NoteLines) {
    // Customer 0 prints as the general public and customer 5 by number; the second total also
    // checks the thousands separator.
    const struct {
        qint64 id;
        bool credito;
        qint64 cliente;
        double total;
        const char* line;
    } cases[] = {
        {12, false, 0, 25.5, "Nota: 12 - Contado Público en General Importe: $25.50"},
        {7, true, 5, 1234.5, "Nota: 7 - Credito Cliente No. 5 Importe: $1,234.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(noteLine(c.id, c.credito, c.cliente, c.total), QString::fromUtf8(c.line));
}

TEST(InvoiceScreenLines, InvoicesGroupedByFolio) {
    const QDate day(2026, 12, 16);
    // The last row has user "0" and a date in the year 3000 and must come out as a plain invoice,
    // while the two rows of 125 name a user and a past-style date and give one cancelled line.
    const std::vector<InvoicedNote> rows = {{"125", day, 12, "Ana", "16/12/2026"},
                                            {"125", day, 15, "Ana", "16/12/2026"},
                                            {"124", day, 11, "0", "21/12/3000"}};
    const auto lines = groupInvoices(rows);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line, QStringLiteral("Factura: 125 16/dic/2026 ***CANCELADA Usuario: Ana Fecha: 16/12/2026*** "
                                            "que contiene las notas: 12, 15"));
    EXPECT_TRUE(lines[0].cancelled);
    EXPECT_EQ(lines[1].line, QStringLiteral("Factura: 124 16/dic/2026 que contiene las notas: 11"));
    EXPECT_EQ(lines[1].folio, QStringLiteral("124"));

    std::vector<InvoicedNote> many;
    // Each six-digit note with its separator takes 8 characters, so 1500 of them need about
    // 12,000. The line must stop at 6000 characters plus the three dots, which gives 6003.
    for (int nota = 100000; nota < 101500; ++nota) many.push_back({"9", day, nota, {}, {}});
    const auto cut = groupInvoices(many);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].line.size(), 6003);
    EXPECT_TRUE(cut[0].line.endsWith(QStringLiteral("...")));
}

TEST(InvoiceScreenLines, NotesToInvoiceRefuseDuplicatesAndThe5001st) {
    NotesToInvoice notes;
    EXPECT_EQ(notes.add({1, false, "a"}), NotesToInvoice::Added::Added);
    EXPECT_EQ(notes.add({1, false, "a"}), NotesToInvoice::Added::Duplicate);
    // Note 1 is already in and its duplicate took no place, so ids 2 to kMaxNotes fill the list
    // exactly and the next new id is refused as Full.
    for (qint64 id = 2; id <= NotesToInvoice::kMaxNotes; ++id) notes.add({id, false, {}});
    EXPECT_EQ(notes.add({9999, false, {}}), NotesToInvoice::Added::Full);
    EXPECT_EQ(notes.ids().size(), size_t(NotesToInvoice::kMaxNotes));
}

TEST(InvoiceScreenLines, ControlsByMode) {
    const struct {
        // The flags follow the order of the tuple below. Number and date are open together in
        // modes 1 and 2, only the date in 3 and 4, neither in 5 and 6; uso is open in mode 6
        // alone.
        int mode;
        bool number, date, options, reprint, resend, files, uso;
    } cases[] = {
        {1, true, true, false, true, false, false, false}, {2, true, true, false, true, false, false, false},
        {3, false, true, true, true, true, false, false},  {4, false, true, false, false, false, false, false},
        {5, false, false, true, true, true, true, false},  {6, false, false, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        const ModeControls m = controlsFor(c.mode);
        EXPECT_EQ(std::tuple(m.invoiceNumber, m.invoiceDate, m.options, m.reprint, m.resend, m.stampedFiles, m.usoCfdi),
                  std::tuple(c.number, c.date, c.options, c.reprint, c.resend, c.files, c.uso))
            << "mode " << c.mode;
    }
}

TEST(InvoiceScreenLines, GenerateChecksAndRetentionRates) {
    EXPECT_EQ(generateRefusal(false, 6, true, false), QString::fromUtf8(texts::kNoCustomer));
    EXPECT_EQ(generateRefusal(true, 6, false, false), QString::fromUtf8(texts::kNoUsoCfdi));
    // Against the call before it, this one changes only the last argument and the next one only
    // the mode; either change alone lifts the refusal.
    EXPECT_FALSE(generateRefusal(true, 6, false, true));
    EXPECT_FALSE(generateRefusal(true, 5, false, false));
    // The comparison is exact, so a rate has to keep all four decimals.
    EXPECT_EQ(retentionRate("10.6667"), 10.6667);
    for (const char* refused : {"-1", "100.5", "abc", ""}) EXPECT_FALSE(retentionRate(refused)) << refused;
}

class InvoiceListsTest : public InvoicingTest {
protected:
    InvoiceLists lists() {
        // The lambda reads the fixture's clock at each call, so a list made earlier still follows
        // a later change of now.
        return InvoiceLists(db(), [this] { return now; });
    }
    // Factura "0" marks a note as not yet invoiced; tests that need an invoiced one update the row
    // afterwards.
    void note(qint64 id, double total, const QDateTime& when, bool credito = false, int usuario = 1) {
        db().insert(QStringLiteral("tbl_app_saldos"), {{"Id", id},
                                                       {"Fecha", db::sqlDateTime(when)},
                                                       {"Total", total},
                                                       {"Factura", "0"},
                                                       {"Cliente", 0},
                                                       {"Credito", credito},
                                                       {"Usuario", usuario}});
    }
    // Keeps the order of the rows, so comparing the ids also checks the sorting.
    static std::vector<qint64> ids(const std::vector<NoteRow>& rows) {
        std::vector<qint64> out;
        out.reserve(rows.size());
        for (const auto& r : rows) out.push_back(r.id);
        return out;
    }
};

TEST_P(InvoiceListsTest, UnbilledLists) {
    note(10, 0, now.addDays(-1));
    note(11, 25.5, now.addMonths(-4));
    note(12, 25.5, now.addDays(-2), false, 1);
    note(13, 40, now.addDays(-2), true, 2);
    db().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = 'A1' WHERE Id = 13"));
    note(14, 40, now.addDays(-3), true, 2);
    auto l = lists();
    // Note 10 drops out for its zero total, 11 for its age and 13 because it is invoiced. Note 14
    // is a day older than 12 yet comes first: the higher number leads, not the later date.
    EXPECT_EQ(ids(l.activationNotes()), (std::vector<qint64>{14, 12}));
    EXPECT_EQ(ids(l.recentNotes()), (std::vector<qint64>{14, 12, 10}));
    // A lookup by number finds note 11 despite its age, but still not the invoiced 13.
    EXPECT_EQ(ids(l.unbilledNote(11)), (std::vector<qint64>{11}));
    EXPECT_TRUE(l.unbilledNote(13).empty());
    const QDate from = now.date().addDays(-5), to = now.date();
    EXPECT_EQ(ids(l.filteredNotes(from, to, 0, true, true)), (std::vector<qint64>{14, 12, 10}));
    // With both the cash and the credit flag off the filter behaves as with both on. User 0
    // likewise stands for no restriction, since notes of users 1 and 2 both appear.
    EXPECT_EQ(ids(l.filteredNotes(from, to, 0, false, false)), (std::vector<qint64>{14, 12, 10}));
    EXPECT_EQ(ids(l.filteredNotes(from, to, 0, false, true)), (std::vector<qint64>{14}));
    EXPECT_EQ(ids(l.filteredNotes(from, to, 1, true, false)), (std::vector<qint64>{12, 10}));
    EXPECT_EQ(l.activationNotes().back().line, QStringLiteral("Nota: 12 - Contado Público en General Importe: $25.50"));
}

TEST_P(InvoiceListsTest, InvoiceListsByPeriodDatesAndFolio) {
    // Two notes share folio A7 today and a third has A6 from 40 days ago, so a result of one line
    // for A7 proves grouping and the presence of A6 proves the reach of the period.
    for (const auto& [id, folio, days] : {std::tuple(1, "A7", 0), std::tuple(2, "A7", 0), std::tuple(3, "A6", 40)}) {
        note(id, 10, now.addDays(-days));
        db().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = :f, FechaFactura = :d WHERE Id = :id"),
                  {{"f", folio}, {"d", db::sqlDateTime(now.addDays(-days))}, {"id", id}});
    }
    auto l = lists();
    const auto lastDay = l.invoicesOfLastDays(periodDays(0));
    ASSERT_EQ(lastDay.size(), 1u);
    EXPECT_TRUE(lastDay[0].line.endsWith(QStringLiteral("que contiene las notas: 1, 2")));
    // The argument of periodDays is a choice, not a day count: choices 8 and 2 reach back 40 days,
    // choice 1 doesn't.
    EXPECT_EQ(l.invoicesOfLastDays(periodDays(8)).size(), 2u);
    EXPECT_EQ(l.invoicesOfLastDays(periodDays(1)).size(), 1u);
    EXPECT_EQ(l.invoicesOfLastDays(periodDays(2)).size(), 2u);
    // Both ends are the same day and the invoice was made at 10:00, so the range has to include
    // the whole of its last day.
    EXPECT_EQ(l.invoicesBetween(now.date().addDays(-40), now.date().addDays(-40)).at(0).folio, QStringLiteral("A6"));
    // The text must be matched as one folio value; joined into the statement, its quotes would
    // make the condition true for other rows.
    EXPECT_EQ(l.invoicesOfFolio(QStringLiteral("A6' OR '1'='1")).size(), 0u);
}

MORVA_ON_BOTH_ENGINES(InvoiceListsTest);

}  // namespace
}  // namespace morva::invoicing::test
