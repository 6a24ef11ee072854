/*
 * Checks invoicing on paper forms against a real test database: the print data, the text of the
 * resulting PDF, and the marks left on the notes. Each test starts from the two notes that
 * SetUpWithDatabase inserts. Print data comes from paperPrintData directly, or from generate and
 * reprint on an object that paper() builds, and is read back through first() and names(). A note
 * counts as not invoiced while its Factura is '0'. The tests on generate therefore look at that
 * column after a refusal, an exception, a success and a race between two stations.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/paper/PaperInvoice.h"
#include "pos/invoicing/paper/PaperTexts.h"
#include "reporting/Layout.h"
#include "reporting/PdfOutput.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"
#include "tests/support/Race.h"
#include "tests/support/TestDatabase.h"

namespace morva::invoicing::test {
namespace {

// Note 301 (no VAT rate of its own) sells carrots and then rice for 1234.50;
// note 302 (8%) sells bread. Customer 7.
class PaperInvoiceTest : public morva::test::EngineTest {
protected:
    // Every expected total, rate and order below rests on these rows, so a changed price or name
    // here moves the expected values of several tests.
    void SetUpWithDatabase() override {
        db().insert(
            QStringLiteral("tbl_app_clientes"),
            {{"Id", 7}, {"Nombre", "La Espiga"}, {"RazonSocial", "Panadería La Espiga"}, {"RFC", "PES010101AB1"}});
        // Rate 0 makes this note take the default that callers pass, 16. The carrots come to 10 x
        // 86.2069 = 862.069 before tax and 1000 with it, and the rice brings the note to 1234.50.
        // Carrots go in first so that the entered order differs from the alphabetical one.
        note(301, 0, {{"Zanahoria", 10, 86.2069, 1000}, {"Arroz", 1, 202.1552, 234.5}});
        note(302, 8, {{"Pan", 2, 5, 10.8}});
    }
    struct Line {
        const char* nombre;
        double cantidad, precioSIVA, subtotal;
    };
    // Inserts one open note (Factura '0') and its lines. TotalIVA is derived rather than given:
    // for the carrots 1000 - 86.2069 x 10 = 137.931. The subtotal passed in must therefore already
    // include the tax.
    void note(qint64 id, int iva, const std::vector<Line>& lines) {
        db().insert(QStringLiteral("tbl_app_saldos"),
                    {{"Id", id}, {"Fecha", "2025-12-15 09:00:00"}, {"Factura", "0"}, {"Iva", iva}, {"Cliente", 0}});
        for (const Line& l : lines)
            db().insert(QStringLiteral("tbl_app_kardex"), {{"Codigo", 1},
                                                           {"Nombre", QString::fromUtf8(l.nombre)},
                                                           {"Cantidad", l.cantidad},
                                                           {"PrecioSIVA", l.precioSIVA},
                                                           {"Subtotal", l.subtotal},
                                                           {"TotalIVA", l.subtotal - l.precioSIVA * l.cantidad},
                                                           {"Saldo", id},
                                                           {"Unidad", "Pieza"}});
    }
    // Gives an invalid QVariant when the set is absent or has no rows, so a missing set shows up
    // as a failed comparison instead of a null dereference.
    QVariant first(const report::ReportData& data, const char* set, const char* field) {
        const report::DataSet* rows = data.dataSet(QString::fromLatin1(set));
        if (!rows || rows->rowCount() == 0) return {};
        return rows->value(0, rows->fieldIndex(QString::fromLatin1(field)));
    }
    // Requires data that holds Fdata, because the set is dereferenced without a check. The rows
    // are returned as they stand, which lets a test compare the print order.
    QStringList names(const report::ReportData& data) {
        const report::DataSet* rows = data.dataSet(QStringLiteral("Fdata"));
        QStringList out;
        for (int i = 0; i < rows->rowCount(); ++i)
            out << rows->value(i, rows->fieldIndex(QStringLiteral("Nombre"))).toString();
        return out;
    }
    // The column name is pasted into the SQL because a placeholder can stand for a value only; the
    // note id is bound.
    QString column(const char* name, qint64 note) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM tbl_app_saldos WHERE Id = :id").arg(QLatin1String(name)),
                    {{"id", note}})
            .toString();
    }
    // Each call builds a new object, so nothing carries over between calls except what is in the
    // database. The 16 is the rate for notes that have none of their own.
    PaperInvoicing paper(bool alphabetical = false) {
        return PaperInvoicing(db(), report::TemplateLocator(testDb().folder(), report::shippedTemplatesFolder()), 16,
                              alphabetical);
    }
    // The text pdftotext reads from the form printed with `data`.
    QString printed(const QString& form, const report::ReportData& data) {
        const report::TemplateLocator templates(testDb().folder(), report::shippedTemplatesFolder());
        const QString pdf = testDb().folder() + QStringLiteral("/factura.pdf");
        report::writePdf(report::layoutReport(templates.load(form), data), pdf);
        // The final "-" sends the text to standard output, and -layout keeps the placement on the
        // page, which the order checks rely on. The wait is limited to one minute. If the tool
        // cannot start, the text comes back empty and the searches for expected words fail.
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        tool.waitForFinished(60000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }
};

TEST_P(PaperInvoiceTest, PrintDataWordsRateTotalsAndOrder) {
    const report::ReportData one = paperPrintData(db(), {301}, 7, paperVatRate(db(), 301, 16), 1, false);
    EXPECT_EQ(first(one, "FDConLetra", "totalletra").toString(), "MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N.");
    EXPECT_EQ(one.variable("IVA").toString(), "16%");
    EXPECT_EQ(one.variable("Notas").toString(), "301");
    EXPECT_EQ(first(one, "FDCliente", "RFC").toString(), "PES010101AB1");
    // 1000 + 234.50, the tax-included subtotals of the two lines.
    EXPECT_NEAR(first(one, "DSTotales", "totaltotal").toDouble(), 1234.5, 1e-9);
    EXPECT_NEAR(first(one, "Fdata", "SubtotalIVA").toDouble(), 862.069, 1e-6);
    EXPECT_EQ(names(one), (QStringList{"Zanahoria", "Arroz"}));

    // The rate is looked up from note 302 here, so its own 8 wins over the default 16 although
    // note 301 has no rate.
    const report::ReportData two = paperPrintData(db(), {301, 302}, 7, paperVatRate(db(), 302, 16), 2, true);
    EXPECT_EQ(two.variable("IVA").toString(), "8%");
    EXPECT_EQ(two.variable("Notas").toString(), "301, 302");
    // Form 2 gets no totals set, whereas form 1 above does.
    EXPECT_FALSE(two.dataSet(QStringLiteral("DSTotales")));
    // Sorting runs across both notes: the bread of 302 lands between the two products of 301.
    EXPECT_EQ(names(two), (QStringList{"Arroz", "Pan", "Zanahoria"}));
}

TEST_P(PaperInvoiceTest, BothFormsPrintTheLinesInTheirOrder) {
    for (const bool alphabetical : {true, false}) {
        const QString text = printed(paperTemplate(1), paperPrintData(db(), {301}, 7, 16, 1, alphabetical));
        // One comparison covers both passes: rice must come before carrots exactly when
        // alphabetical order was asked for.
        EXPECT_EQ(text.indexOf("Arroz") < text.indexOf("Zanahoria"), alphabetical) << text.toStdString();
        EXPECT_TRUE(text.contains("Panadería La Espiga")) << text.toStdString();
        EXPECT_TRUE(text.contains("$1,234.50"));
    }
    // The amount in words covers both notes: 1234.50 + 10.80 = 1245.30.
    const QString cb = printed(paperTemplate(2), paperPrintData(db(), {301, 302}, 7, 16, 2, false));
    EXPECT_TRUE(cb.contains("MIL DOSCIENTOS CUARENTA Y CINCO PESOS 30/100 M.N.")) << cb.toStdString();
    EXPECT_TRUE(cb.contains("Notas: 301, 302"));
}

TEST_P(PaperInvoiceTest, ChecksChangeNothingThenOneUpdateMarksTheNotes) {
    // Gives the number F1 to the other note, so that the cases below have something to collide
    // with.
    db().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = 'F1' WHERE Id = 302"));
    // The 37 seconds are there to be dropped: the stored time is expected to be 11:42 sharp.
    const QDateTime fechaFac(QDate(2025, 12, 16), QTime(11, 42, 37));
    struct Case {
        const char* number;
        std::vector<qint64> notes;
        const char* refusal;
        bool selectNumber;
    };
    // Each case has a single thing wrong, so the refusal can come from that alone. "f1" collides
    // with the stored F1, which shows that letter case is ignored, and it is the one case that
    // asks for the number to be selected.
    const Case cases[] = {{"  ", {301}, texts::kNoInvoiceNumber, false},
                          {"f1", {301}, texts::kInvoiceNumberExists, true},
                          {"F2", {}, texts::kNoNotesChosen, false}};
    for (const Case& c : cases) {
        const PaperOutcome outcome = paper().generate({1, QString::fromLatin1(c.number), c.notes, 7, fechaFac});
        EXPECT_EQ(outcome.refusal, QString::fromUtf8(c.refusal)) << c.number;
        EXPECT_EQ(outcome.selectNumber, c.selectNumber) << c.number;
    }
    // No form to print: refused before any note is marked.
    QTemporaryDir empty;
    // Both folders given to the locator are empty, so no template can be found. The exception has
    // to come before the update, or the note would carry a number that was never printed.
    PaperInvoicing missing(db(), report::TemplateLocator(empty.path(), empty.path()), 16, false);
    EXPECT_THROW(missing.generate({1, QStringLiteral("F2"), {301}, 7, fechaFac}), report::ReportError);
    // Also covers the refusals in the loop, two of which named this same note.
    EXPECT_EQ(column("Factura", 301), "0");

    // Compared as typed: blanks around an existing number make another one.
    const PaperOutcome outcome = paper().generate({2, QStringLiteral(" F1"), {301}, 7, fechaFac});
    EXPECT_TRUE(outcome.refusal.isEmpty());
    EXPECT_EQ(column("Factura", 301), " F1");
    EXPECT_EQ(column("ClienteFactura", 301).toInt(), 7);
    EXPECT_EQ(db::dateTimeOf(db().scalar(QStringLiteral("SELECT FechaFactura FROM tbl_app_saldos WHERE Id = 301"))),
              QDateTime(QDate(2025, 12, 16), QTime(11, 42)));
    // The print data carries the number just given, blank included, and not the '0' the note had
    // before.
    EXPECT_EQ(first(outcome.data, "Fdata", "facturafolio").toString(), " F1");
}

// Two stations invoice one note at once, or two notes under one number: once.
TEST_P(PaperInvoiceTest, TwoStationsNeverInvoiceOneNoteOrOneNumberTwice) {
    const QDateTime fechaFac(QDate(2025, 12, 16), QTime(11, 42));
    // Index n ties a station to its number and its notes. The refusal is the one expected for
    // station 1, since station 0 is the one that must win.
    struct Case {
        QString numbers[2];
        std::vector<qint64> notes[2];
        const char* refusal;
    };
    // The first case shares the note under different numbers, the second shares the number, apart
    // from letter case, over different notes. Each reaches a different refusal.
    const Case cases[] = {{{"F5", "F6"}, {{301}, {301}}, texts::kNotesTaken},
                          {{"F7", "f7"}, {{301}, {302}}, texts::kInvoiceNumberExists}};
    for (const Case& c : cases) {
        // The previous case left its winner's number behind, so both notes are opened again.
        db().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = '0'"));
        PaperOutcome outcomes[2];
        // Builds the work of one station, which runs on a connection of its own. n is captured by
        // value because it is a parameter of this outer lambda and is gone by the time the inner
        // one runs; the case and the outcomes outlive the race and can be captured by reference.
        const auto invoiceAt = [&](int n) {
            return [&, n](std::unique_ptr<db::Database> at) {
                PaperInvoicing paperAt(
                    *at, report::TemplateLocator(testDb().folder(), report::shippedTemplatesFolder()), 16, false);
                outcomes[n] = paperAt.generate({1, c.numbers[n], c.notes[n], 7, fechaFac});
            };
        };
        morva::test::Race(testDb().settings(), QStringLiteral("tbl_app_saldos"), QStringLiteral("UPDATE"))
            .run(invoiceAt(0), invoiceAt(1));
        EXPECT_TRUE(outcomes[0].refusal.isEmpty()) << outcomes[0].refusal.toStdString();
        EXPECT_EQ(outcomes[1].refusal, QString::fromUtf8(c.refusal));
        // Counts the marked notes. In the second case this also proves that the loser's note 302
        // stayed open.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldos WHERE Factura <> '0'")).toInt(), 1);
    }
}

TEST_P(PaperInvoiceTest, ReprintTakesTheFirstNotesCustomerAndRate) {
    // Both notes share the number, but after the next statement only 301 still points at customer
    // 7. Taking customer or rate from 302 would give customer 0 and 8% instead of 7 and 16%.
    db().exec(QStringLiteral("UPDATE tbl_app_saldos SET Factura = 'F9', ClienteFactura = 7"));
    db().exec(QStringLiteral("UPDATE tbl_app_saldos SET ClienteFactura = 0 WHERE Id = 302"));
    const auto data = paper().reprint(QStringLiteral("F9"), 1);
    ASSERT_TRUE(data);
    EXPECT_EQ(first(*data, "FDCliente", "Id").toInt(), 7);
    EXPECT_EQ(data->variable("IVA").toString(), "16%");
    EXPECT_EQ(data->variable("Notas").toString(), "301, 302");
    EXPECT_EQ(column("Factura", 301), "F9");
    // A number that no note carries gives an empty result, not an exception.
    EXPECT_FALSE(paper().reprint(QStringLiteral("F10"), 1));
}

// A TEST_P body runs only for an instantiated suite, so this line must stay with the fixture.
MORVA_ON_BOTH_ENGINES(PaperInvoiceTest);

}  // namespace
}  // namespace morva::invoicing::test
