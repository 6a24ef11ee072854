/*
 * Takes the cash cut from the opening fund to the closed shift and compares totals, printed text,
 * questions and marked rows with the fixture's figures. A shift cut takes the uncounted rows of
 * one user, a day cut takes the rows of the date whether counted or not. Tests either call
 * storeFund, declare and buildCutReport one by one or let process run the whole way.
 * messages.answers holds the replies to questions, and without one the answer is No.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>
#include <variant>

#include "pos/aftersales/tests/CashCutFixture.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

namespace morva::aftersales::test {
namespace {

// Gives an invalid value when the set, the row or the column is missing. That converts to 0, so a
// check for 0 needs a rowCount check beside it.
QVariant field(const report::ReportData& data, const char* set, int row, const char* name) {
    const report::DataSet* rows = data.dataSet(QLatin1String(set));
    if (!rows || row >= rows->rowCount() || rows->fieldIndex(QLatin1String(name)) < 0) return {};
    return rows->value(row, rows->fieldIndex(QLatin1String(name)));
}

// The declaration fills the row that the fund opened, so both have the same Id and the report adds
// one fund of 500, not 1500.
TEST_P(CashCutTest, FundThenShiftDeclarationComparesWithTheRowJustDeclared) {
    // An older shift never closed: its fund alone must not count.
    db().insert("tbl_app_cortedecaja", {{"Fecha", "2024-03-10 09:00:00"},
                                        {"Usuario", 2},
                                        {"SaldoInicial", 1000},
                                        {"Efectivo", -1},
                                        {"Tarjeta", -1},
                                        {"Cheques", -1},
                                        {"Dolares", -1},
                                        {"TipoDeCambio", -1},
                                        {"Corte", false}});
    CashCutService cut = service();
    ASSERT_TRUE(cut.storeFund(at, 2, "500"));
    const std::optional<CutRow> fund = cut.rowOf(day, 2);
    ASSERT_TRUE(fund);
    EXPECT_DOUBLE_EQ(fund->SaldoInicial, 500);
    // -1 means not declared yet, which keeps it apart from a declared 0. The rate stays -1 too
    // until the declaration stores it.
    for (double v : {fund->Efectivo, fund->Tarjeta, fund->Cheques, fund->Dolares, fund->TipoDeCambio})
        EXPECT_DOUBLE_EQ(v, -1);

    // The boxes are fund, cash, dollars, cards and cheques, in that order.
    const std::optional<CutRow> row = cut.declare(at, 2, {"500", "610", "10", "350", "200"});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Id, fund->Id);
    EXPECT_DOUBLE_EQ(cut.rowOf(day, 2)->TipoDeCambio, 18.5);
    // true selects the shift, so sale 100, already counted, and sale 104, of user 3, stay out.
    const CutFilter shift{true, day, 2};
    const CutReport report = buildCutReport(db(), shift, row->Id, {}, "Cajera");
    const CutTotals& t = report.totals;
    // Fund 500, sales 116 + 50, credit payment 150 and layaway 80, less the withdrawal of 100,
    // give 796.
    EXPECT_DOUBLE_EQ(t.totalefectivo, 796);
    // The card sale of 232 and the layaway payment of 120.
    EXPECT_DOUBLE_EQ(t.totaltarjetas, 352);
    EXPECT_DOUBLE_EQ(t.totalcheques, 200);
    // Differences are declared minus expected. The cash is 610 + 10 × 18.5 = 795, one less than
    // 796.
    EXPECT_DOUBLE_EQ(t.difefectivo, -1);
    // 350 declared against 352.
    EXPECT_DOUBLE_EQ(t.diftarjetas, -2);
    EXPECT_DOUBLE_EQ(t.difcheques, 0);
    const report::ReportData& d = report.data;
    EXPECT_EQ(d.variable("Cajero").toString(), "Cajera");
    EXPECT_DOUBLE_EQ(d.variable("difefectivo").toDouble(), -1);
    EXPECT_EQ(field(d, "DSNotas", 0, "PrimerNota").toInt(), 101);
    EXPECT_EQ(field(d, "DSNotas", 0, "UltimaNota").toInt(), 103);
    // The three sales share the rate 16 and so form one group: net 100 + 200 + 50 = 350, tax 16 +
    // 32 + 8 = 56.
    ASSERT_EQ(d.dataSet("DSDesgloceIVA")->rowCount(), 1);
    EXPECT_DOUBLE_EQ(field(d, "DSDesgloceIVA", 0, "IVA").toDouble(), 16);
    EXPECT_DOUBLE_EQ(field(d, "DSDesgloceIVA", 0, "venta").toDouble(), 350);
    EXPECT_DOUBLE_EQ(field(d, "DSDesgloceIVA", 0, "totaldesiva").toDouble(), 56);
    EXPECT_EQ(d.dataSet("FDPagos")->rowCount(), 2);
    // The cancelled payment is still listed, though its 500 is not in the cash total.
    EXPECT_EQ(d.dataSet("DSPagosApartados")->rowCount(), 3);
    // EXPECT goes on after a failure, so one run names every set that is absent.
    for (const char* set :
         {"frxDBDataset1", "frxDBDataset2", "FDCapturados", "FDRetiros", "FDCreditos", "FDTotalCredito", "FDPagos",
          "FDTotalesPagoCredito", "FdCancelaciones", "DSTotalApartados", "DSSumaPagosApar", "DSPagosApartados",
          "DSNotas", "DSDesgloceIVA", "DSDesgloceIEPS", "DsDesgloceISH"})
        EXPECT_TRUE(d.dataSet(QLatin1String(set))) << set;
}

// Two tills store the fund of one user's day at once: one row, the later amount.
TEST_P(CashCutTest, TwoTillsKeepOneRowPerDayAndUser) {
    // The race is set on inserts into the cut table, the step where two tills that both found no
    // row could each add one.
    morva::test::Race race(testDb().settings(), QStringLiteral("tbl_app_cortedecaja"), QStringLiteral("INSERT"));
    const auto till = [this](const QString& fund) {
        // fund is copied into the function because it runs after the outer call has ended. Each
        // till has its own connection and its own messages.
        return [this, fund](std::unique_ptr<db::Database> connection) {
            core::RecordedMessages shown;
            EXPECT_TRUE(service(*connection, shown).storeFund(at, 2, fund));
        };
    };
    race.run(till("500"), till("700"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_cortedecaja WHERE Usuario = 2"), 1);
    EXPECT_DOUBLE_EQ(service().rowOf(day, 2)->SaldoInicial, 700);
}

// process declares, prints, asks and, on Yes, closes. One copy is set, so there is one ticket and
// one question.
TEST_P(CashCutTest, YesClosesTheUsersRowsOfTheEightTables) {
    messages.answers = {true};
    CashCutService cut = service();
    ASSERT_TRUE(cut.process(at, {true, day, 2}, {"500", "610", "10", "350", "200"}, {}, "Cajera"));
    EXPECT_EQ(messages.texts, QStringList{kCerrarCorte});
    for (const char* table : {"tbl_app_saldos", "tbl_app_kardex"}) {
        EXPECT_TRUE(counted(table, "Usuario = 2")) << table;
        // User 3's sale must stay open for that user's own cut.
        EXPECT_FALSE(counted(table, "Usuario = 3")) << table;
    }
    // The fixture or process has put rows of user 2 in each of these tables, so counted cannot
    // pass here on an empty match.
    for (const char* table : {"tbl_app_cortedecaja", "tbl_app_KardexRetiros", "tbl_app_credito",
                              "tbl_app_kardexcredito", "tbl_app_saldospagosapartados"})
        EXPECT_TRUE(counted(table, "Usuario = 2")) << table;
    // Closing leaves this table alone, although it holds an uncounted row of the same user.
    EXPECT_FALSE(counted("tbl_app_saldoscredito", "Usuario = 2"));
    // The running cash is deleted, not marked.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_tmp_efectivoacumulado"), 0);
    EXPECT_EQ(sink.printed.size(), 1u);
}

// A refused update in one table must undo the marks already set in the others, or a shift would
// end up half closed.
TEST_P(CashCutTest, AFailingTableLeavesAllEightUnmarked) {
    // SQLite keeps the trigger body inline, while the other engine needs a function first. In
    // SQLite, ABORT undoes just the failing statement, so the earlier updates are undone only if
    // close rolls back.
    if (engine() == db::Engine::SQLite) {
        db().exec("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_app_kardexcredito BEGIN SELECT RAISE(ABORT, 'no'); END");
    } else {
        db().exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'no'; END $$ LANGUAGE plpgsql");
        db().exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON tbl_app_kardexcredito FOR EACH ROW EXECUTE FUNCTION refuse()");
    }
    // One number per table, joined into one text, so a single comparison covers all eight. With
    // the seeded rows it reads 1 0 0 0 0 0 0 1, from sale 100 and its line.
    auto marked = [&] {
        QStringList counts;
        for (const char* table :
             {"tbl_app_saldos", "tbl_app_cortedecaja", "tbl_app_KardexRetiros", "tbl_app_credito",
              "tbl_app_kardexcredito", "tbl_app_saldoscanceladas", "tbl_app_saldospagosapartados", "tbl_app_kardex"})
            counts << QString::number(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Corte = %2")
                                                .arg(QLatin1String(table), db().dialect().boolean(true))));
        return counts.join(' ');
    };
    const QString before = marked();
    // close is called directly, without printing or asking, and the database error has to reach
    // the caller.
    EXPECT_THROW(service().close(2), db::DbError);
    EXPECT_EQ(marked(), before);
}

// A Yes stands ready, so the shift would be closed if the question were asked; the empty message
// list shows that it is not.
TEST_P(CashCutTest, DayModeCountsTheDayAndNeverCloses) {
    messages.answers = {true};
    const CutTotals t = fundAndDeclare({false, day, 2});
    // The 796 of the shift plus the 40 of sale 100, which a day cut includes although it is
    // counted. The declared 795 is then 41 short.
    EXPECT_DOUBLE_EQ(t.totalefectivo, 836);
    EXPECT_DOUBLE_EQ(t.difefectivo, -41);
    const CutReport report = buildCutReport(db(), {false, day, 2}, service().rowOf(day, 2)->Id, {}, "Cajera");
    const report::ReportData& d = report.data;
    EXPECT_EQ(field(d, "DSNotas", 0, "PrimerNota").toInt(), 100);
    // The note range covers the sales of all users that day, so it ends at 104, while the 500 of
    // that sale is not in the cash of user 2.
    EXPECT_EQ(field(d, "DSNotas", 0, "UltimaNota").toInt(), 104);
    // Sale 100 has no tax and adds a group of its own at rate 0, which comes before rate 16.
    ASSERT_EQ(d.dataSet("DSDesgloceIVA")->rowCount(), 2);
    EXPECT_DOUBLE_EQ(field(d, "DSDesgloceIVA", 0, "IVA").toDouble(), 0);
    EXPECT_DOUBLE_EQ(field(d, "DSDesgloceIVA", 0, "venta").toDouble(), 40);
    EXPECT_DOUBLE_EQ(field(d, "DSDesgloceIVA", 0, "totaldesiva").toDouble(), 0);
    EXPECT_DOUBLE_EQ(field(d, "DSDesgloceIVA", 1, "venta").toDouble(), 350);
    EXPECT_DOUBLE_EQ(field(d, "DSDesgloceIVA", 1, "totaldesiva").toDouble(), 56);
    EXPECT_TRUE(messages.texts.isEmpty());
    // Sale 100 was marked by the fixture, so a count of 1 means that nothing was added.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldos WHERE Corte = %1").arg(db().dialect().boolean(true))),
        1);
}

// In a shift cut user 0 is matched as a user like any other and does not stand for everybody. No
// seeded row belongs to it, so the cash is just its own fund of 500.
TEST_P(CashCutTest, TodosInShiftModeCountsAndClosesOnlyUserZero) {
    messages.answers = {true};
    const CutTotals t = fundAndDeclare({true, day, 0});
    EXPECT_DOUBLE_EQ(t.totalefectivo, 500);
    EXPECT_DOUBLE_EQ(t.totaltarjetas, 0);
    EXPECT_DOUBLE_EQ(t.totalcheques, 0);
    EXPECT_TRUE(counted("tbl_app_cortedecaja", "Usuario = 0"));
    // The Yes closed user 0's cut row, yet the rows of user 2 are still open.
    EXPECT_FALSE(counted("tbl_app_saldos", "Usuario = 2"));
    EXPECT_FALSE(counted("tbl_app_kardexcredito", "Usuario = 2"));
}

// Mode 0 prints nothing, 1 prints the set number of copies and 2 previews once whatever that
// number is. The question to close comes after each copy or preview, so without output nothing is
// asked and nothing is closed.
TEST_P(CashCutTest, PrintSettingsDecideCopiesAndQuestions) {
    struct Case {
        int mode, copies;
        size_t printed, previewed;
        QStringList texts;
    };
    const QString next = devices::kSiguienteCopia;
    // Two copies give question, notice of the next copy, question. The notice comes from the
    // printer and waits for no Yes, so the second copy is printed although no answers are set.
    for (const Case& c : {Case{0, 2, 0, 0, {}}, Case{1, 2, 2, 0, {kCerrarCorte, next, kCerrarCorte}},
                          Case{2, 2, 0, 1, {kCerrarCorte}}, Case{1, 0, 0, 0, {}}}) {
        // Mode and copies as two digits, 12 for mode 1 with 2 copies, to tell which case failed.
        SCOPED_TRACE(c.mode * 10 + c.copies);
        conf.ConfHImpCorte = c.mode;
        conf.ConfCImpCorte = c.copies;
        messages.texts.clear();
        sink.printed.clear();
        sink.previewed.clear();
        ASSERT_TRUE(service().process(at, {true, day, 2}, {"500", "610", "10", "350", "200"}, {}, "Cajera"));
        EXPECT_EQ(sink.printed.size(), c.printed);
        EXPECT_EQ(sink.previewed.size(), c.previewed);
        EXPECT_EQ(messages.texts, c.texts);
        // The running cash goes even when the cut stays open, so it is put back for the next case.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_tmp_efectivoacumulado WHERE Usuario = 2"), 0);
        db().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 2}, {"CantidadAcumulada", 166}});
    }
    EXPECT_FALSE(counted("tbl_app_saldos", "Usuario = 2"));  // every question answered No
}

// The stored row decides which boxes are open: none stored leaves all open, a fund above 0 locks
// the fund, and a declaration locks the amounts as well and moves the focus to processing.
TEST_P(CashCutTest, EntryStatesFollowTheStoredRow) {
    CashCutService cut = service();
    EntryState none = cut.ActivarTxt(day, 2);
    EXPECT_EQ(none.shown.fund, "0");
    EXPECT_EQ(none.shown.cash, "0");
    EXPECT_TRUE(none.fundEnabled);
    EXPECT_TRUE(none.amountsEnabled);

    ASSERT_TRUE(cut.storeFund(at, 2, "0"));
    EXPECT_TRUE(cut.ActivarTxt(day, 2).fundEnabled);  // a fund of 0 can still be typed
    ASSERT_TRUE(cut.storeFund(at, 2, "250.5"));
    EntryState fund = cut.ActivarTxt(day, 2);
    EXPECT_EQ(fund.shown.fund, "250.5");
    EXPECT_EQ(fund.shown.cheques, "0");
    EXPECT_FALSE(fund.fundEnabled);
    EXPECT_TRUE(fund.amountsEnabled);

    // Amounts are shown with at most four decimals, so 100.12345 comes back as 100.1235, and whole
    // numbers come back without any.
    ASSERT_TRUE(cut.declare(at, 2, {"250.5", "100.12345", "3", "20", "0"}));
    EntryState declared = cut.ActivarTxt(day, 2);
    EXPECT_EQ(declared.shown.cash, "100.1235");
    EXPECT_EQ(declared.shown.dollars, "3");
    EXPECT_FALSE(declared.fundEnabled);
    EXPECT_FALSE(declared.amountsEnabled);
    EXPECT_TRUE(declared.focusProcess);
    EXPECT_TRUE(cut.ActivarTxt(day.addDays(1), 2).amountsEnabled);
    // Two funds and one declaration went into the same row, and asking for the next day did not
    // create one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_cortedecaja"), 1);
}

// Each refused call shows the message once: three funds and four entries make seven.
TEST_P(CashCutTest, MissingOrSeparatorOnlyBoxesStoreNothing) {
    CashCutService cut = service();
    EXPECT_FALSE(cut.storeFund(at, 2, ""));
    EXPECT_FALSE(cut.storeFund(at, 2, "."));
    EXPECT_FALSE(cut.storeFund(at, 2, "1000000000000000"));  // more whole digits than a column holds
    // The bad box is in turn the cash, the dollars, the fund and again the cash, this time with
    // too many digits. One bad box refuses the whole entry.
    for (const CutEntry& bad :
         {CutEntry{"500", "", "0", "0", "0"}, CutEntry{"500", "10", ".", "0", "0"}, CutEntry{"", "10", "0", "0", "0"},
          CutEntry{"500", "99999999999999999999", "0", "0", "0"}})
        EXPECT_FALSE(cut.process(at, {true, day, 2}, bad, {}, "Cajera"));
    EXPECT_EQ(messages.texts, QStringList(7, kCapturaIncompleta));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_cortedecaja"), 0);
    // The entry is checked before anything is changed, so the running cash is still there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_tmp_efectivoacumulado"), 1);
}

// With all four exclusions on, the note range and the tax groups give a single row of zeros
// instead of an empty set.
TEST_P(CashCutTest, ExclusionsGiveOneZeroRow) {
    CashCutService cut = service();
    // No fund was stored before; declare creates the row itself.
    const std::optional<CutRow> row = cut.declare(at, 2, {"0", "0", "0", "0", "0"});
    ASSERT_TRUE(row);
    const CutReport report = buildCutReport(db(), {true, day, 2}, row->Id, {true, true, true, true}, "Cajera");
    EXPECT_EQ(field(report.data, "DSNotas", 0, "PrimerNota").toInt(), 0);
    EXPECT_EQ(field(report.data, "DSNotas", 0, "UltimaNota").toInt(), 0);
    for (const char* set : {"DSDesgloceIVA", "DSDesgloceIEPS", "DsDesgloceISH"}) {
        ASSERT_EQ(report.data.dataSet(QLatin1String(set))->rowCount(), 1) << set;
        EXPECT_DOUBLE_EQ(field(report.data, set, 0, "venta").toDouble(), 0) << set;
    }
}

// Note numbers, ids and rates print as numbers; only amounts as money.
TEST_P(CashCutTest, PrintedCutShowsNumbersPlainAndAmountsAsMoney) {
    // The fixture leaves the document number out, and the expected line prints it.
    db().exec("UPDATE tbl_app_kardexcredito SET Documento = 101");
    const QStringList expected = {"Pago a crédito 101: $150.00", "IVA 16%: venta $350.00 impuesto $56.00"};
    // Both values of the setting must print the same texts. No answer is set, so the first pass
    // leaves the shift open and the second finds the same rows.
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        conf.ConfImpCorte = kind;
        sink.printed.clear();
        fundAndDeclare({true, day, 2});
        ASSERT_EQ(sink.printed.size(), 1u);
        QStringList texts;
        for (const report::Page& page : sink.printed[0].document.pages)
            for (const report::Item& item : page.items)
                if (const auto* text = std::get_if<report::TextItem>(&item)) texts << text->text;
        for (const QString& line : expected) EXPECT_TRUE(texts.contains(line)) << texts.join('\n').toStdString();
        // The Id comes from the database, so the pattern accepts any whole number there, but the
        // amount must be exact.
        EXPECT_EQ(texts.filter(QRegularExpression("^Retiro \\d+ .*: \\$100\\.00$")).size(), 1)
            << texts.join('\n').toStdString();
    }
}

// Without an instantiation the TEST_P bodies above would not run.
MORVA_ON_BOTH_ENGINES(CashCutTest);

}  // namespace
}  // namespace morva::aftersales::test
