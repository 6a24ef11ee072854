/*
 * Tests what a saved sale does beyond the note itself: wallet points, extra data per product, bank
 * deposits, remissions and work orders. The fixture adds a wallet card with 100 and makes product
 * 7501 earn points. A test then adjusts the cart or the sale input, saves through SaleSave and
 * checks the side tables. The cart's wallet has to be set before the sale is saved.
 */
#include <QSqlQuery>

#include "pos/core/MessageService.h"
#include "pos/sales/save/SaleExtraData.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "pos/sales/tests/SaleSaveFixture.h"
#include "schema/Database.h"
#include "tests/support/Race.h"

namespace morva::sales::test {
namespace {

// Takes the place of the cashier typing: returns the prepared values whatever the settings say and
// counts how often it was asked.
struct TypedExtraData : ExtraDataCapture {
    QStringList values;
    int asked = 0;
    QStringList capture(const ExtraDataSettings&) override {
        ++asked;
        return values;
    }
};

class SaleSaveExtrasTest : public SaleSaveTest {
protected:
    void SetUpWithDatabase() override {
        // The base set-up comes first, because the update below needs product 7501 to exist.
        SaleSaveTest::SetUpWithDatabase();
        walletId = static_cast<int>(db().insertReturningId(
            "tbl_app_Monedero", {{"CodigoMonedero", "MON1"}, {"Cantidad", 100}, {"Cliente", 0}}));
        db().exec("UPDATE tbl_app_productos SET Monedero = 5, MonederoTipo = 1 WHERE Id = 7501");
    }
    double balance() { return number("SELECT Cantidad FROM tbl_app_Monedero WHERE CodigoMonedero = 'MON1'"); }

    int walletId = 0;
};

TEST_P(SaleSaveExtrasTest, WalletEarnsPointsPerLine) {
    cart().wallet = SaleWallet{"MON1", 100};
    const SaleSaveResult result = save(cashSale(300));
    ASSERT_TRUE(result.saved) << messages.texts.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(balance(), 111.6);  // 5 % of 2 x 116; the other product earns nothing
    // The new balance must agree in three places: on the card, on the ticket and in the note, here
    // 100 + 11.6.
    EXPECT_DOUBLE_EQ(result.ticket.saldoMonedero, 111.6);
    EXPECT_DOUBLE_EQ(number("SELECT SaldoMonedero FROM tbl_app_saldos"), 111.6);
    EXPECT_EQ(count("tbl_app_KardexMonedero"), 2);  // a movement for each line, also of 0
    EXPECT_DOUBLE_EQ(number("SELECT Monedero FROM tbl_app_kardex WHERE Codigo = 7501"), 11.6);
    EXPECT_EQ(number("SELECT MonederoId FROM tbl_app_kardex WHERE Codigo = 7501"), walletId);
}

TEST_P(SaleSaveExtrasTest, PaidPartlyWithTheWalletEarnsNoPoints) {
    cart().wallet = SaleWallet{"MON1", 100};
    // 250 in cash and 50 from the wallet make 300, so the change is 300 - 269.58 = 30.42.
    SaleInput sale = cashSale(250);
    sale.tender.monedero = 50;
    sale.cambio = 300 - sale.Total;
    ASSERT_TRUE(save(sale).saved) << messages.texts.join("\n").toStdString();
    // 100 - 50, with no points on top: paying with the wallet, even in part, switches earning off
    // for the whole sale. The single movement checked below is the withdrawal.
    EXPECT_DOUBLE_EQ(balance(), 50);
    QSqlQuery m = db().exec("SELECT CantidadAbonada, Tipo, Saldo, Producto FROM tbl_app_KardexMonedero");
    ASSERT_TRUE(m.next());
    EXPECT_DOUBLE_EQ(m.value(0).toDouble(), -50);
    EXPECT_EQ(m.value(1).toString(), "Retiro");
    EXPECT_DOUBLE_EQ(m.value(2).toDouble(), 50);
    EXPECT_EQ(m.value(3).toString(), "Aplicación de Puntos");
    EXPECT_FALSE(m.next());
    // The note's total excludes the part paid with points: 269.58 - 50.
    EXPECT_DOUBLE_EQ(number("SELECT Total FROM tbl_app_saldos"), 219.58);
}

// Two cashiers pay 60 each with one card of 100: the second finds 40 left.
TEST_P(SaleSaveExtrasTest, OneCardSpentAtTwoTillsAtOnceIsNeverOverdrawn) {
    cart().wallet = SaleWallet{"MON1", 100};
    SaleInput sale = cashSale(240);
    sale.tender.monedero = 60;
    sale.cambio = 300 - sale.Total;
    bool saved[2] = {};
    QStringList shown[2];
    morva::test::Race race(testDb().settings(), QStringLiteral("tbl_app_Monedero"), QStringLiteral("UPDATE"));
    // Makes the callback for one till, with cashier 7 or 8. n is copied into it because it is
    // tillAt's own parameter and is gone by the time the callback runs; the rest outlives the race
    // and is held by reference.
    const auto tillAt = [&](int n) {
        return [&, n](std::unique_ptr<db::Database> connection) {
            core::RecordedMessages messagesAt;
            SaleSave saver(SaleSaveContext{*connection, settings, messagesAt, clock, 7 + n, &afterSales});
            saved[n] = saver.GuardaVenta(sale).saved;
            shown[n] = messagesAt.texts;
        };
    };
    race.run(tillAt(0), tillAt(1));
    EXPECT_TRUE(saved[0]) << shown[0].join("\n").toStdString();
    EXPECT_FALSE(saved[1]);
    EXPECT_EQ(shown[1], QStringList{texts::kWalletOverBalance});
    // The cart of both tills still says 100, so the second sale can be refused only by looking at
    // the balance in the database: 40 is less than 60.
    EXPECT_DOUBLE_EQ(balance(), 40);
    // The refused sale leaves no trace: one note, one movement, and stock 10 - 2 = 8.
    EXPECT_EQ(count("tbl_app_saldos"), 1);
    EXPECT_EQ(count("tbl_app_KardexMonedero"), 1);
    EXPECT_DOUBLE_EQ(stock(7501), 8);
}

TEST_P(SaleSaveExtrasTest, WalletCreditLineRaisesTheBalance) {
    cart().wallet = SaleWallet{"MON1", 100};
    // The top-up line is no product, so it is put into the grid by hand. ActualizaSuma must
    // follow, so that the totals include the line before saleInputFrom reads the cart.
    SaleRow row;
    row[ColCantidad] = "1";
    row[ColProducto] = "Abono Monedero Electrónico";
    row[ColPrecioBase] = "40";
    row[ColId] = "000";
    row[ColDescuento] = "0";
    cart().grid.append(row);
    cart().ActualizaSuma();
    SaleInput sale = saleInputFrom(cart());
    sale.tender.efectivo = 40;
    ASSERT_TRUE(save(sale).saved) << messages.texts.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(balance(), 140);
    EXPECT_EQ(db().scalar("SELECT Tipo FROM tbl_app_KardexMonedero").toString(), "Abono");
}

TEST_P(SaleSaveExtrasTest, ExtraDataOneRowPerProductThatAsks) {
    // Turns off asking on every sale, so that the product's own mark decides, and shows two
    // fields.
    db().exec("UPDATE Tbl_App_SaldosDatosExtras_Descripciones SET MostrarSiempre = :no, CantidadAMostrar = 2",
              {{"no", false}});
    db().exec("UPDATE tbl_app_productos SET DatosExtras = :yes WHERE Id = 7502", {{"yes", true}});
    TypedExtraData typed;
    typed.values = QStringList{"Calle 5 #12", "ABC-123"};
    SaleSaveContext ctx = context();
    ctx.extraData = &typed;
    ASSERT_TRUE(SaleSave(ctx).GuardaVenta(cashSale(300)).saved) << messages.texts.join("\n").toStdString();
    // The cart has two products but only 7502 asks, so there is one question and one row, with
    // that line's quantity of 3.
    EXPECT_EQ(typed.asked, 1);
    QSqlQuery r = db().exec(
        "SELECT Nota, Campo1, Campo2, Campo3, ProductoNom, ProductoCant FROM Tbl_App_SaldosDatosExtras");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 1001);
    EXPECT_EQ(r.value(1).toString(), "Calle 5 #12");
    EXPECT_EQ(r.value(2).toString(), "ABC-123");
    EXPECT_TRUE(r.value(3).toString().isEmpty());
    EXPECT_EQ(r.value(4).toString(), "Producto 7502");
    EXPECT_DOUBLE_EQ(r.value(5).toDouble(), 3);
    EXPECT_FALSE(r.next());

    // The suggestion matches the start of a stored value regardless of case. A quote or percent
    // sign in the typed text must neither break the query nor match everything.
    EXPECT_EQ(extraDataSuggestion(db(), 1, "calle"), "Calle 5 #12");
    EXPECT_TRUE(extraDataSuggestion(db(), 1, "O'Brien%").isEmpty());
    // Only the first two fields count here: the empty third one is accepted, an empty second one
    // is not.
    EXPECT_TRUE(extraDataComplete({"a", "b", ""}, 2));
    EXPECT_FALSE(extraDataComplete({"a", ""}, 2));
}

TEST_P(SaleSaveExtrasTest, BankRemissionAndWorkOrder) {
    const int cuenta = static_cast<int>(
        db().insertReturningId("tbl_app_cuentasbancos", {{"Cuenta", "0123"}, {"Banco", "Banco"}, {"saldo", 1000}}));
    db().insert("tbl_app_saldosremisiones", {{"Id", 40}, {"Activa", true}, {"Total", 10}});
    const int orden = static_cast<int>(db().insertReturningId("Tbl_App_OrdenesDeTrabajo", {{"Status", "Terminada"}}));
    SaleInput sale = cashSale(300);
    sale.cuentaBanco = cuenta;
    sale.customer = CreditCustomer{0, "Público en General"};
    sale.Remision = 40;
    sale.OrdenId = orden;
    sale.parcialidades = true;
    ASSERT_TRUE(save(sale).saved) << messages.texts.join("\n").toStdString();

    EXPECT_EQ(db().scalar("SELECT Concepto FROM tbl_app_bancos").toString(),
              "Pago Nota No. 1001 Cliente: Público en General");
    EXPECT_DOUBLE_EQ(number("SELECT Cantidad FROM tbl_app_bancos"), 269.58);
    // 1000 + 269.58; the bank history records the same balance after the deposit.
    EXPECT_DOUBLE_EQ(number("SELECT saldo FROM tbl_app_cuentasbancos"), 1269.58);
    EXPECT_DOUBLE_EQ(number("SELECT Saldo FROM tbl_hist_bancos"), 1269.58);
    // With the default setting the remission is kept, but made inactive and given the note's
    // number.
    EXPECT_FALSE(db().scalar("SELECT Activa FROM tbl_app_saldosremisiones WHERE Id = 40").toBool());
    EXPECT_EQ(number("SELECT Nota FROM tbl_app_saldosremisiones WHERE Id = 40"), 1001);
    EXPECT_EQ(number("SELECT Nota FROM Tbl_App_OrdenesDeTrabajo"), 1001);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(PendientesEntrega) FROM tbl_app_kardex"), 0);  // a work order delivers now

    // With this setting the remission is deleted together with its lines instead of being kept.
    settings.ConfIdRem = 1;
    db().insert("tbl_app_saldosremisiones", {{"Id", 41}, {"Activa", true}});
    db().insert("tbl_app_kardexremisiones", {{"Saldo", 41}, {"Cantidad", 1}});
    sale.Remision = 41;
    sale.OrdenId = 0;
    ASSERT_TRUE(save(sale).saved);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbl_app_saldosremisiones WHERE Id = 41"), 0);
    EXPECT_EQ(count("tbl_app_kardexremisiones"), 0);
    // Without a work order, the same partial-delivery sale leaves its goods pending: 2 + 3 = 5 on
    // note 1002.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(PendientesEntrega) FROM tbl_app_kardex WHERE Saldo = 1002"), 5);
}

MORVA_ON_BOTH_ENGINES(SaleSaveExtrasTest);

}  // namespace
}  // namespace morva::sales::test
