/*
 * Checks the change of many prices at once, both as a direct call and through its screen. A
 * request names the price columns and families, then a percentage and an amount, and the change
 * applies the percentage first and the amount to its result. Several tests make a late step fail,
 * by a trigger, by a price that grows too large or by another connection, and then check that
 * earlier steps were undone. Limits are met twice: the typed figure is checked before any
 * statement, and the resulting prices are checked as the statements go.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "pos/goods/GoodsTexts.h"
#include "pos/goods/prices/MassPriceChange.h"
#include "pos/goods/prices/PreciosMasivos.h"
#include "pos/goods/tests/GoodsFixture.h"
#include "schema/Database.h"
#include "schema/DbError.h"
#include "schema/OutOfRange.h"
#include "tests/support/HostileNumbers.h"
#include "tests/support/Race.h"

namespace morva::goods::test {
namespace {

class MassPriceChangeTest : public GoodsTest {
protected:
    void SetUpWithDatabase() override {
        GoodsTest::SetUpWithDatabase();
        ctx->cnn().insert("Tbl_App_Familias", {{"Id", 2}, {"Nombre", "Bebidas"}});
        // Arroz and Frijol are in family 1. Refresco costs the same as Arroz but belongs to family
        // 2, so only the family can explain a different result.
        addProduct(1, "Arroz", {{"Precio1", 50}, {"Precio2", 40}});
        addProduct(2, "Frijol", {{"Precio1", 30}});
        addProduct(3, "Refresco", {{"Precio1", 50}, {"Familia", 2}});
    }
    // The column number is put into the text because a column name cannot be a bound parameter.
    double price(qint64 id, int n = 1) {
        return scalar(QStringLiteral("select Precio%1 from tbl_app_productos where Id = %2").arg(n).arg(id)).toDouble();
    }
    // Index 0 stands for Precio1. The tests start from this request and add only what they are
    // about.
    static MassPriceChangeRequest priceOne() {
        MassPriceChangeRequest request;
        request.prices[0] = true;
        request.families = {1};
        return request;
    }
};

TEST_P(MassPriceChangeTest, PercentageThenAmountOnTheTickedPricesOfTheTickedFamilies) {
    struct Case {
        std::optional<double> percent;
        bool percentUp;
        std::optional<double> amount;
        bool amountUp;
        double arroz, frijol;
    };
    // With both given, 50 x 1.10 = 55 and then + 2 = 57; the amount first would give 57.2. With
    // neither given the prices stay as they are. An amount larger than the price goes below zero:
    // 50 - 60 = -10.
    const Case cases[] = {
        {10, true, {}, true, 55, 33},    {10, false, {}, true, 45, 27},
        {10, true, 2, true, 57, 35},     {33.333, true, {}, true, 66.6665, 39.9999},
        {{}, true, 60, false, -10, -30},  // no lower bound
        {{}, true, {}, true, 50, 30},
    };
    for (const Case& c : cases) {
        // Every case changes the same rows, so both prices are put back first.
        ctx->cnn().exec("update tbl_app_productos set Precio1 = 50 where Id = 1");
        ctx->cnn().exec("update tbl_app_productos set Precio1 = 30 where Id = 2");
        MassPriceChangeRequest request = priceOne();
        request.percent = c.percent;
        request.percentUp = c.percentUp;
        request.amount = c.amount;
        request.amountUp = c.amountUp;
        applyMassPriceChange(ctx->cnn(), request);
        EXPECT_NEAR(price(1), c.arroz, 1e-9) << c.percent.value_or(0) << " " << c.amount.value_or(0);
        EXPECT_NEAR(price(2), c.frijol, 1e-9);
        EXPECT_DOUBLE_EQ(price(1, 2), 40);  // not ticked
        EXPECT_DOUBLE_EQ(price(3), 50);     // family not ticked
    }
}

// Each pass stores four decimals, as the server's price columns keep them.
TEST_P(MassPriceChangeTest, EveryPassStoresFourDecimalsOnBothEngines) {
    ctx->cnn().exec("update tbl_app_productos set Precio1 = 38.54 where Id = 1");
    MassPriceChangeRequest request = priceOne();
    request.percent = 33.333;  // 38.54 x 1.33333 = 51.3865382
    applyMassPriceChange(ctx->cnn(), request);
    EXPECT_DOUBLE_EQ(price(1), 51.3865);
    EXPECT_DOUBLE_EQ(price(2), 39.9999);

    // The percentage is still in the request, so this run does both passes and shows that the
    // second starts from the stored, rounded figure. Product 2 is not put back and not looked at
    // again.
    ctx->cnn().exec("update tbl_app_productos set Precio1 = 38.54 where Id = 1");
    request.amount = 0.00004;  // 51.3865 + 0.00004; unrounded 51.3865382 + 0.00004 would give 51.3866
    applyMassPriceChange(ctx->cnn(), request);
    EXPECT_DOUBLE_EQ(price(1), 51.3865);
}

TEST_P(MassPriceChangeTest, FailureInTheAmountPassLeavesEveryPriceAsBefore) {
    // The amount pass of price 2 fails: a text where a number goes.
    MassPriceChangeRequest request = priceOne();
    request.prices[1] = true;
    request.percent = 10;
    request.amount = 2;
    ctx->cnn().exec("create table tbl_tmp_falla (x integer)");
    // The limit of 45 lets the percentage through, 40 x 1.10 = 44, and stops the amount, 44 + 2 =
    // 46. The failure thus comes after other updates have already succeeded.
    ctx->cnn().exec(ctx->cnn().engine() == db::Engine::SQLite
                        ? QStringLiteral("create trigger falla before update of Precio2 on tbl_app_productos "
                                         "when new.Precio2 > 45 begin select raise(abort, 'falla'); end")
                        : QStringLiteral("create function falla() returns trigger as $$ begin "
                                         "if new.Precio2 > 45 then raise exception 'falla'; end if; return new; end "
                                         "$$ language plpgsql"));
    // PostgreSQL triggers call a function, so the function is created first and attached here; the
    // SQLite trigger holds its body itself.
    if (ctx->cnn().engine() == db::Engine::PostgreSQL)
        ctx->cnn().exec(
            "create trigger falla before update on tbl_app_productos for each row execute function falla()");
    EXPECT_THROW(applyMassPriceChange(ctx->cnn(), request), db::DbError);
    // Precio1 had nothing wrong with it and is still back at 50, which shows that all passes share
    // one transaction.
    EXPECT_DOUBLE_EQ(price(1), 50);
    EXPECT_DOUBLE_EQ(price(1, 2), 40);
    EXPECT_DOUBLE_EQ(price(2), 30);
}

TEST_P(MassPriceChangeTest, ScreenKeepsExceptionsAndRefusesWithoutFamilies) {
    grant(2, {109});
    openMainWindow(2);
    auto* screen = open<TFrmPreciosMasivos>("PreciosMasivos");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->LstFamilias->count(), 2);
    screen->Chk1->setChecked(true);
    QTest::keyClicks(screen->TxtPorcentaje, "10");

    // With a yes ready, the missing family is all that keeps the prices from changing.
    messages.answers = {true};
    screen->BitBtn3->click();
    EXPECT_EQ(messages.texts.last(), "Por favor selecciona al menos una familia a modificar, gracias!");
    EXPECT_DOUBLE_EQ(price(1), 50);

    QTest::keyClicks(screen->TxtCodigo, "999");
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    EXPECT_EQ(messages.texts.last(), "No existe el producto");
    screen->TxtCodigo->clear();
    QTest::keyClicks(screen->TxtCodigo, "2");
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    // One exception gives two rows, because the grid keeps an empty row at its end.
    EXPECT_EQ(screen->StringGrid1->rowCount(), 2);
    EXPECT_EQ(screen->StringGrid1->item(0, 2)->text(), "Frijol");
    EXPECT_TRUE(screen->TxtCodigo->text().isEmpty());

    const int abarrotes = screen->indicefamilias.indexOf(1);
    screen->LstFamilias->item(abarrotes)->setCheckState(Qt::Checked);
    messages.texts.clear();
    // Answers are used in order: the first confirms the change, the second agrees to clear the
    // screen. The text between them is only a notice.
    messages.answers = {true, true};
    screen->BitBtn3->click();
    EXPECT_EQ(messages.texts,
              QStringList({"¿Estas seguro de querer aplicar los cambios seleccionados a los precios?",
                           "Se han realizado los cambios.", "¿Borrar todos los datos capturados en esta pantalla?"}));
    EXPECT_DOUBLE_EQ(price(1), 55);
    EXPECT_DOUBLE_EQ(price(2), 30);  // the exception
    EXPECT_DOUBLE_EQ(price(3), 50);
    // Clearing removes the exceptions, the percentage and the ticked families, but the ticked
    // price stays on.
    EXPECT_EQ(screen->StringGrid1->rowCount(), 1);
    EXPECT_TRUE(screen->TxtPorcentaje->text().isEmpty());
    EXPECT_EQ(screen->LstFamilias->item(abarrotes)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(screen->Chk1->isChecked());
}

// A percentage or an amount past what a price holds is refused before any
// statement; one that holds changes the prices as the statements compute them.
TEST_P(MassPriceChangeTest, PercentagesAndAmountsPastTheLimitChangeNoPrice) {
    for (const bool byPercent : {true, false}) {
        for (const morva::test::HostileNumber& number : morva::test::kHostileAmounts) {
            SCOPED_TRACE(std::string(byPercent ? "percent " : "amount ") + number.name);
            ctx->cnn().exec("update tbl_app_productos set Precio1 = 50 where Id = 1");
            ctx->cnn().exec("update tbl_app_productos set Precio1 = 30 where Id = 2");
            MassPriceChangeRequest request = priceOne();
            (byPercent ? request.percent : request.amount) = number.value;
            request.amountUp = false;  // an increase by the limit would take 50 past it
            // Numbers that do not fit must be refused with the message for their own box, and
            // leave both prices untouched.
            if (!number.holds) {
                // Caught by hand instead of with EXPECT_THROW because the message is checked too;
                // any other exception escapes and fails the test.
                try {
                    applyMassPriceChange(ctx->cnn(), request);
                    ADD_FAILURE() << "not refused";
                } catch (const db::OutOfRange& refused) {
                    EXPECT_EQ(refused.message(), byPercent ? texts::kPorcentajeNoValido : texts::kCantidadNoValida);
                }
                EXPECT_DOUBLE_EQ(price(1), 50);
                EXPECT_DOUBLE_EQ(price(2), 30);
                continue;
            }
            applyMassPriceChange(ctx->cnn(), request);
            for (const auto& [id, before] : {std::pair{1, 50.0}, {2, 30.0}}) {
                const double expected = byPercent ? before * (1 + number.value / 100) : before - number.value;
                // The tolerance grows with the price, since a double keeps a fixed number of
                // digits: at 1000000000000 it is 0.01, at 50 far below a cent.
                EXPECT_NEAR(price(id), expected, std::abs(expected) * 1e-14) << id;
            }
            EXPECT_DOUBLE_EQ(price(3), 50);
        }
    }
}

// Each statement is checked against the prices as the earlier ones left
// them; one that would take a price past the limit undoes them all.
TEST_P(MassPriceChangeTest, AStatementThatWouldTakeAPricePastTheLimitChangesNoPrice) {
    ctx->cnn().exec("update tbl_app_productos set Precio2 = 1000000000000 where Id = 1");
    // refusedPrice is the price number named in the refusal, and 0 means the change goes through.
    // The highest price allowed here is 999999999999999: 50 plus the amount lands on it exactly,
    // while 55 plus the amount makes 1000000000000004.
    const struct {
        std::optional<double> percent;
        std::optional<double> amount;
        int refusedPrice;
    } cases[] = {
        {100000, {}, 2},           // Precio2: 1e12 x 1001
        {10, 999999999999949, 1},  // 50 + the amount holds, 55 + it does not
        {{}, 999999999999949, 0},  // 50 + the amount: 999999999999999
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedPrice);
        // Only product 1 is put back. The accepted case also raises product 2, to 999999999999979,
        // so it has to stay last or the checks for 30 would fail.
        ctx->cnn().exec("update tbl_app_productos set Precio1 = 50 where Id = 1");
        MassPriceChangeRequest request = priceOne();
        // Precio2 is ticked only where it is meant to be refused. There Precio1 would fit, 50 x
        // 1001 = 50050, and must still be undone.
        request.prices[1] = c.refusedPrice == 2;
        request.percent = c.percent;
        request.amount = c.amount;
        if (c.refusedPrice == 0) {
            applyMassPriceChange(ctx->cnn(), request);
            EXPECT_DOUBLE_EQ(price(1), 999999999999999);
            continue;
        }
        try {
            applyMassPriceChange(ctx->cnn(), request);
            ADD_FAILURE() << "not refused";
        } catch (const db::OutOfRange& refused) {
            EXPECT_EQ(refused.message(), texts::kPrecioFueraDeLimite.arg(c.refusedPrice));
        }
        EXPECT_DOUBLE_EQ(price(1), 50);
        EXPECT_DOUBLE_EQ(price(1, 2), 1000000000000);
        EXPECT_DOUBLE_EQ(price(2), 30);
    }
}

// Another workstation moves a product into the family while the change runs:
// the next statement is checked with it, so the server never sees a price
// past the limit.
TEST_P(MassPriceChangeTest, AProductMovedIntoTheFamilyMeanwhileIsCheckedByTheNextStatement) {
    // This price has no room for either step: 10 percent more is far past the limit, and 1000 more
    // gives 1000000000000000, one above it. It does no harm while the product stays in family 2.
    ctx->cnn().exec("update tbl_app_productos set Precio1 = 999999999999000 where Id = 3");
    MassPriceChangeRequest request = priceOne();
    request.percent = 10;
    request.amount = 1000;
    // Both sides work on a connection of their own, as two workstations would.
    morva::test::Race race(ctx->cnn().settings(), "tbl_app_productos", "UPDATE");
    const auto change = [&](std::unique_ptr<db::Database> db) { applyMassPriceChange(*db, request); };
    const auto move = [](std::unique_ptr<db::Database> db) {
        db->exec("update tbl_app_productos set Familia = 1 where Id = 3");
    };
    if (engine() == db::Engine::SQLite) {
        race.run(change, move);  // one after the other
        // The change ends before the move, so product 3 is not part of it: 50 x 1.10 + 1000 = 1055
        // and 30 x 1.10 + 1000 = 1033.
        EXPECT_DOUBLE_EQ(price(1), 1055);
        EXPECT_DOUBLE_EQ(price(2), 1033);
    } else {
        // Here the move gets in between two statements. The check before the next one finds
        // product 3 in the family, and what was already changed is rolled back.
        EXPECT_THROW(race.run(change, move), db::OutOfRange);
        EXPECT_DOUBLE_EQ(price(1), 50);
        EXPECT_DOUBLE_EQ(price(2), 30);
    }
    EXPECT_DOUBLE_EQ(price(3), 999999999999000);
    // The move is kept on both engines; only the price change is undone.
    EXPECT_EQ(scalar("select Familia from tbl_app_productos where Id = 3").toInt(), 1);
}

// The screen shows the refusal and keeps what was typed to correct it.
TEST_P(MassPriceChangeTest, TheScreenShowsARefusalAndKeepsTheBoxes) {
    ctx->cnn().exec("update tbl_app_productos set Precio1 = 999999999999000 where Id = 2");
    grant(2, {109});
    openMainWindow(2);
    auto* screen = open<TFrmPreciosMasivos>("PreciosMasivos");
    ASSERT_NE(screen, nullptr);
    // Ticked once for all the cases, because a refusal leaves the screen as it was.
    screen->Chk1->setChecked(true);
    screen->LstFamilias->item(screen->indicefamilias.indexOf(1))->setCheckState(Qt::Checked);
    // The first two figures are too large in themselves. The last is a valid amount, but product 2
    // would reach 1000000000000000, so the message names the price instead of the box.
    const struct {
        QLineEdit* box;
        const char* typed;
        QString told;
    } cases[] = {
        {screen->TxtPorcentaje, "99999999999999999999", texts::kPorcentajeNoValido},
        {screen->TxtCantidad, "99999999999999999999", texts::kCantidadNoValida},
        {screen->TxtCantidad, "1000", texts::kPrecioFueraDeLimite.arg(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both boxes are emptied, so a case is refused for its own figure and not for the one
        // before.
        screen->TxtPorcentaje->clear();
        screen->TxtCantidad->clear();
        QTest::keyClicks(c.box, c.typed);
        messages.texts.clear();
        messages.answers = {true};
        screen->BitBtn3->click();
        EXPECT_EQ(messages.texts.last(), c.told);
        // The question and the refusal, and nothing else: no notice of success and no offer to
        // clear the screen.
        EXPECT_EQ(messages.texts.size(), 2);
        EXPECT_EQ(c.box->text(), c.typed);
        EXPECT_DOUBLE_EQ(price(1), 50);
        EXPECT_DOUBLE_EQ(price(2), 999999999999000);
    }
}

MORVA_ON_BOTH_ENGINES(MassPriceChangeTest);

}  // namespace
}  // namespace morva::goods::test
