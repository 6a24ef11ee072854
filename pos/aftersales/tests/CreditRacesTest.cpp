/*
 * Works on the same credit note from two workstations at once and checks that the second one acts
 * on what the first has stored. race() starts two jobs on the fixture's database, each wrapped by
 * at() with its own connection, context, service and messages, and passes on the table and event
 * the race is built around. The outcome lands in tills, index 0 for the first job, and the tests
 * expect that one to get through first. Stored rows are then read through the fixture's own
 * connection.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <functional>

#include "pos/aftersales/credit/CreditTexts.h"
#include "pos/aftersales/credit/Receipts.h"
#include "pos/aftersales/tests/CreditFixture.h"
#include "reporting/ShippedTemplates.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

// Two workstations on one credit note at once.
namespace morva::aftersales::test {
namespace {

namespace t = credit_text;

// What one workstation of a race did.
struct Till {
    bool done = false;
    QStringList shown;
};

class CreditRaces : public CreditTest {
protected:
    using Work = std::function<bool(core::AppContext&, CreditService&)>;

    // Runs `work` at another workstation that answers Yes and prints nothing.
    morva::test::Race::Workstation at(Till& till, Work work) {
        // `till` is held by reference, so it has to outlive the race; `work` is moved in because
        // the closure runs after at() has returned.
        return [this, &till, work = std::move(work)](std::unique_ptr<db::Database> cnn) {
            // Declared before the context that is given it, so it is destroyed after it.
            core::RecordedMessages told;
            told.answers = {true};
            const std::unique_ptr<core::AppContext> other = workstation(std::move(cnn), told);
            other->conf().ConfHImpCredito = 0;
            CreditService credit(*other, devices::Printer{sink,
                                                          report::TemplateLocator(other->session().RutaSistema(),
                                                                                  report::shippedTemplatesFolder()),
                                                          [](const QString&) {}});
            till.done = work(*other, credit);
            // `told` ends with this call, so its texts are copied out for the test to read.
            till.shown = told.texts;
        };
    }
    void race(const QString& table, const QString& event, const Work& first, const Work& second) {
        morva::test::Race gated(ctx->cnn().settings(), table, event);
        gated.run(at(tills[0], first), at(tills[1], second));
    }
    // The customer's first open row as the credit screen shows it.
    CreditRow listed(int cliente) { return service().rows(CreditList::Open, cliente).value(0); }
    // Column names cannot be bound as parameters, so the name is joined into the SQL; callers pass
    // literals.
    double column(const QString& name, qint64 row) {
        return value("SELECT " + name + " FROM tbl_app_credito WHERE Id = :i", {{"i", row}});
    }

    Till tills[2];
};

// By amount, two payments of 60 meet a debt of 100: the first leaves 40, and the second is more
// than that. By note, both hold a row that still shows 100 owed, and the second is refused because
// the balance has changed.
TEST_P(CreditRaces, APaymentTakenAtTwoWorkstationsSpendsTheBalanceOnce) {
    struct Case {
        const char* name;
        int cliente;
        std::function<std::optional<Payment>(CreditService&, const PaymentInput&)> pay;
        QString amount;
        double left;
        QString refusal;
    };
    const Case cases[] = {
        {"by amount", 15, [](CreditService& s, const PaymentInput& in) { return s.Abonar(in); }, "60", 40,
         t::kMayorAlAdeudo},
        {"by note", 16, [](CreditService& s, const PaymentInput& in) { return s.payNote(in); }, "", 0, t::kSaldoCambio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 row = note(c.cliente, 500 + c.cliente, 100, 1);
        PaymentInput in = input(c.cliente, c.amount);
        // Read before the race, so that both workstations start from the same listed row.
        in.focused = listed(c.cliente);
        const Work pay = [&](core::AppContext&, CreditService& s) { return c.pay(s, in).has_value(); };
        race("tbl_app_saldoscredito", "INSERT", pay, pay);
        EXPECT_TRUE(tills[0].done) << tills[0].shown.join('\n').toStdString();
        EXPECT_FALSE(tills[1].done);
        EXPECT_EQ(tills[1].shown.last(), c.refusal);
        EXPECT_DOUBLE_EQ(column("Saldo", row), c.left);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito WHERE Cliente = :c", {{"c", c.cliente}}), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcredito WHERE Credito = :i", {{"i", row}}), 1);
    }
}

// Paying 40 leaves 60 and cancelling brings back 100; counted twice it would be 140. Cancelling
// deletes the receipt and its lines, so the second workstation finds nothing left to cancel.
TEST_P(CreditRaces, AReceiptCancelledAtTwoWorkstationsGivesItsAmountBackOnce) {
    const qint64 row = note(15, 501, 100, 1);
    messages.answers = {true};
    const qint64 receipt = service().Abonar(input(15, "40"))->receipt;
    const Work cancel = [&](core::AppContext& at, CreditService&) { return Receipts(at).cancel(receipt); };
    race("tbl_app_credito", "UPDATE", cancel, cancel);
    EXPECT_TRUE(tills[0].done) << tills[0].shown.join('\n').toStdString();
    EXPECT_FALSE(tills[1].done);
    EXPECT_EQ(tills[1].shown.last(), t::kAbonoCancelado);
    EXPECT_DOUBLE_EQ(column("Saldo", row), 100);
    EXPECT_EQ(text("SELECT Status FROM tbl_app_credito"), t::kSinPago);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_saldoscredito"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbl_app_kardexcredito"), 0);
}

// The 40 paid first leaves 60, the 60 taken during the race leaves 0, and the cancelled 40 makes
// it 40 again. A cancellation that reckoned from the earlier balance of 60 would end at 100. The
// settled note also has to become unpaid again.
TEST_P(CreditRaces, ACancelledReceiptCountsAPaymentTakenMeanwhile) {
    const qint64 row = note(15, 501, 100, 1);
    messages.answers = {true};
    const qint64 receipt = service().Abonar(input(15, "40"))->receipt;
    race(
        "tbl_app_saldoscredito", "INSERT",
        [&](core::AppContext&, CreditService& s) { return s.Abonar(input(15, "60")).has_value(); },
        [&](core::AppContext& at, CreditService&) { return Receipts(at).cancel(receipt); });
    EXPECT_TRUE(tills[0].done) << tills[0].shown.join('\n').toStdString();
    EXPECT_TRUE(tills[1].done) << tills[1].shown.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(column("Saldo", row), 40);
    EXPECT_FALSE(ctx->cnn().scalar("SELECT Pagado FROM tbl_app_credito").toBool());
    EXPECT_EQ(text("SELECT Status FROM tbl_app_credito"), t::kParcial + "$40.00");
}

// Adds discount 3, ten per cent, to the race setup; the base setup has to run first to open the
// context.
class CreditDiscountRaces : public CreditRaces {
protected:
    void SetUpWithDatabase() override {
        CreditRaces::SetUpWithDatabase();
        ctx->cnn().insert("tbl_app_descuentos", {{"Id", 3}, {"Nombre", "Pronto pago"}, {"Descuento", 10}});
    }
    // Note 701 of 116 (100 before VAT) owing `saldo`; its credit row.
    qint64 discountable(double saldo) {
        const qint64 row = note(15, 701, 116, 1, saldo);
        // note() gets the net price by division, which can miss 100 by a binary fraction; the
        // update sets round figures for the tests to reckon with.
        ctx->cnn().exec("UPDATE tbl_app_kardex SET PrecioSIVA = 100, Precio = 116, TotalIVA = 16 WHERE Saldo = 701");
        return row;
    }
    // The note's line, header and credit row hold `precio` before VAT, and
    // `total`, with `saldo` owed.
    void expectNote701(qint64 row, double precio, double total, double saldo) {
        EXPECT_NEAR(value("SELECT PrecioSIVA FROM tbl_app_kardex WHERE Saldo = 701"), precio, 1e-9);
        EXPECT_NEAR(value("SELECT Total FROM tbl_app_kardex WHERE Saldo = 701"), total, 1e-9);
        EXPECT_NEAR(value("SELECT Total FROM tbl_app_saldos WHERE Id = 701"), total, 1e-9);
        EXPECT_NEAR(column("Cantidad", row), total, 1e-9);
        EXPECT_NEAR(column("Saldo", row), saldo, 1e-9);
    }
};

// Ten per cent off 100 gives 90, and 90 with 16 % VAT is 104.40, for total and balance alike. A
// second pass would make it 81 net, so the other workstation, still holding the old row, is turned
// away because the note has changed.
TEST_P(CreditDiscountRaces, ADiscountAppliedAtTwoWorkstationsAppliesOnce) {
    const qint64 row = discountable(116);
    const CreditRow focused = listed(15);
    const Work discount = [&](core::AppContext&, CreditService& s) { return s.Descuento(3, focused); };
    race("tbl_app_kardex", "UPDATE", discount, discount);
    EXPECT_TRUE(tills[0].done) << tills[0].shown.join('\n').toStdString();
    EXPECT_FALSE(tills[1].done);
    EXPECT_EQ(tills[1].shown.last(), t::kNotaCambio);
    expectNote701(row, 90, 104.4, 104.4);
}

// The discount would take 11.60 off the total. With 16 owed that still fits and leaves 4.40, but
// the payment brings the balance to 0 first, and the discount would push it to -11.60. It is
// refused, and price and total stay at 100 and 116.
TEST_P(CreditDiscountRaces, ADiscountCountsAPaymentTakenMeanwhile) {
    const qint64 row = discountable(16);
    const CreditRow focused = listed(15);
    race(
        "tbl_app_saldoscredito", "INSERT",
        [&](core::AppContext&, CreditService& s) { return s.Abonar(input(15, "16")).has_value(); },
        [&](core::AppContext&, CreditService& s) { return s.Descuento(3, focused); });
    EXPECT_TRUE(tills[0].done) << tills[0].shown.join('\n').toStdString();
    EXPECT_FALSE(tills[1].done);
    EXPECT_EQ(tills[1].shown.last(), t::kDescuentoNegativo);
    expectNote701(row, 100, 116, 0);
}

// Each fixture class is a suite of its own and needs its own instantiation, or its TEST_P bodies
// do not run.
MORVA_ON_BOTH_ENGINES(CreditRaces);
MORVA_ON_BOTH_ENGINES(CreditDiscountRaces);

}  // namespace
}  // namespace morva::aftersales::test
