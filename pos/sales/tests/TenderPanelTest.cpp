/*
 * Checks how a payment is split, judged and accepted: the payment method text, the cash that
 * counts as received, the change, the limits on cheque and wallet, the account box and the cash
 * limit. The panel tests put amounts into panel.tender, call recompute() and read both the
 * returned ChangeView and the panel itself, because recompute() also writes back and clears
 * refused amounts. acceptSale() gets its AcceptState filled in by hand, apart from the panel. Only
 * the cash limit test works on a database.
 */
#include <gtest/gtest.h>

#include "pos/core/MessageService.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "pos/sales/save/TenderPanel.h"
#include "pos/sales/tests/SaleSaveFixture.h"
#include "schema/Database.h"

namespace morva::sales::test {
namespace {

TEST(TenderMetodoPago, SatCodesLargestFirst) {
    struct Case {
        Tender tender;
        double cash;
        const char* text;
    };
    const auto tender = [](double card, CardKind kind, double cheque, ChequeKind chequeKind) {
        Tender t;
        t.tarjeta = card;
        t.card = kind;
        t.cheque = cheque;
        t.chequeKind = chequeKind;
        return t;
    };
    // An amount of zero leaves no entry. Otros and NoAplica replace the whole list even with a
    // cheque of 0: card 300 and cash 200 then give just "99-Otros" or "NA".
    const Case cases[] = {
        {tender(300, CardKind::Credito, 0, ChequeKind::Cheque), 200, "04-Tarjeta de Crédito,01-Efectivo"},
        {tender(100, CardKind::Debito, 0, ChequeKind::Cheque), 100,
         "01-Efectivo,28-Tarjeta de Débito"},  // ties keep order
        {tender(0, CardKind::Debito, 50, ChequeKind::Transferencia), 10,
         "03-Transferencia electrónica de fondos,01-Efectivo"},
        {tender(0, CardKind::Debito, 50, ChequeKind::Cheque), 0, "02-Cheque Nominativo"},
        {tender(300, CardKind::Credito, 0, ChequeKind::Otros), 200, "99-Otros"},
        {tender(300, CardKind::Credito, 0, ChequeKind::NoAplica), 200, "NA"},
        {tender(0, CardKind::Debito, 0, ChequeKind::Cheque), 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(metodoPago(c.tender, c.cash), c.text);
}

// Cash received: the change comes off; a shortfall is never counted as cash.
TEST(TenderEfectivoPagado, CountsOnlyCashReceived) {
    Tender t;
    t.efectivo = 100;
    t.dolares = 2;
    struct Case {
        double cambio;
        bool credito;
        double pagado;
    };
    // 100 in pesos plus 2 dollars at 18.5 make 137, and a change of 20 brings that down to 117.
    for (const Case& c : {Case{20, false, 117}, Case{-16, false, 137}, Case{-16, true, 137}, Case{0, false, 137}})
        EXPECT_DOUBLE_EQ(efectivoPagado(t, 18.5, c.cambio, c.credito), c.pagado) << c.cambio << c.credito;
}

class TenderChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        conf.ConfTipoCambio = 18.5;
        panel.Total = 87.504;
    }
    // Must stay declared above panel, which is built from it. SetUp() sets the rate after that and
    // the panel still uses it, so a setting changed inside a test counts at the next recompute().
    core::Settings conf;
    TenderPanel panel{conf};
};

TEST_F(TenderChangeTest, ChangeIsRoundedAfterTheSubtraction) {
    panel.open();
    panel.tender.efectivo = 100;
    // 100 - 87.504 = 12.496, which rounds to 12.50.
    const ChangeView v = panel.recompute();
    EXPECT_DOUBLE_EQ(panel.cambio, 12.50);
    EXPECT_FALSE(v.shortTender);
    EXPECT_EQ(v.changeText, "$12.50");
    EXPECT_EQ(v.acceptEnabled, true);
}

TEST_F(TenderChangeTest, DollarsAtTheExchangeRateAndAShortTender) {
    conf.ConfCantidadPagada = 1;
    panel.Total = 200;
    panel.tender.dolares = 10;
    // 10 dollars at 18.5 are 185, which is 15 short of 200. With ConfCantidadPagada at 1 that
    // turns accept off until the sale goes on credit.
    const ChangeView v = panel.recompute();
    EXPECT_DOUBLE_EQ(panel.cambio, -15);
    EXPECT_TRUE(v.shortTender);
    EXPECT_EQ(v.dollarsText, conf.moneyText(-15 / 18.5) + " Dólares");
    EXPECT_EQ(v.acceptEnabled, false);
    panel.credito = true;
    EXPECT_EQ(panel.recompute().acceptEnabled, true);
}

TEST_F(TenderChangeTest, ChequeWithChangeClearsCardAndCheque) {
    conf.ConfCantidadPagada = 1;
    panel.tender.cheque = 90;
    panel.tender.tarjeta = 5;
    // 90 + 5 = 95 is more than 87.504, so there would be change against a cheque. The refusal
    // empties the card as well, not just the cheque.
    const ChangeView v = panel.recompute();
    EXPECT_EQ(v.message, texts::kChequeNoChange);
    EXPECT_TRUE(v.focusCash);
    EXPECT_EQ(v.acceptEnabled, false);
    EXPECT_DOUBLE_EQ(panel.tender.cheque, 0);
    EXPECT_DOUBLE_EQ(panel.tender.tarjeta, 0);
}

TEST_F(TenderChangeTest, WalletLimitsTotalFirstThenBalance) {
    panel.walletBalance = 1000;
    // 90 fits the balance of 1000 but not the total of 87.504, so the total is what refuses it.
    panel.tender.monedero = 90;
    EXPECT_EQ(panel.recompute().message, texts::kWalletOverTotal);
    EXPECT_DOUBLE_EQ(panel.tender.monedero, 0);
    panel.walletBalance = 50;
    // 60 is below the total now, which leaves the balance of 50 as the limit that is broken.
    panel.tender.monedero = 60;
    EXPECT_EQ(panel.recompute().message, texts::kWalletOverBalance);
    panel.tender.monedero = 40;
    EXPECT_TRUE(panel.recompute().message.isEmpty());
}

TEST_F(TenderChangeTest, AccountBoxAndAcceptChecks) {
    panel.tender.tarjeta = 100;
    EXPECT_TRUE(panel.recompute().accountBoxVisible);
    panel.tender.tarjeta = 0;
    panel.tender.cheque = 10;
    panel.tender.chequeKind = ChequeKind::Otros;
    EXPECT_FALSE(panel.recompute().accountBoxVisible);

    AcceptState s;
    s.accountBoxVisible = true;
    AcceptStep step = acceptSale(conf, s);
    EXPECT_EQ(step.refusal, texts::kLastDigits);
    EXPECT_TRUE(step.focusCuenta);
    s.cuenta = "1234";
    EXPECT_TRUE(acceptSale(conf, s).save());
    // Credit needs a debt: this state has no negative cambio, so ticking credit is refused.
    s.credito = true;
    EXPECT_EQ(acceptSale(conf, s).refusal, texts::kNothingOwed);

    conf.ConfCreditoAutomatico = 1;
    AcceptState shortTender;
    // A negative cambio is the amount still owed. With automatic credit on, the sale first needs a
    // customer, and then the answer is to tick credit rather than to save.
    shortTender.cambio = -10;
    EXPECT_EQ(acceptSale(conf, shortTender).refusal, texts::kChooseCustomerFirst);
    shortTender.hasCustomer = true;
    EXPECT_TRUE(acceptSale(conf, shortTender).tickCredit);
    conf.ConfSiempreBancos = 1;
    shortTender.credito = true;
    EXPECT_EQ(acceptSale(conf, shortTender).refusal, texts::kChooseAccount);
}

using TenderCashLimitTest = SaleSaveTest;

TEST_P(TenderCashLimitTest, ChecaEfectivoHidesTheButtonOnlyAboveTheLimit) {
    settings.ConfLimiteEfectivo = 500;
    EXPECT_EQ(ChecaEfectivo(db(), settings, 7, messages), std::nullopt);  // no running cash yet
    db().insert("tbl_tmp_efectivoacumulado", {{"Usuario", 7}, {"CantidadAcumulada", 500}});
    // The limit itself is still allowed: 500 against 500 gives true, 500.01 gives false and the
    // one message. No value at all means there was nothing to judge, as with a limit of 0.
    EXPECT_EQ(ChecaEfectivo(db(), settings, 7, messages), true);
    db().exec("UPDATE tbl_tmp_efectivoacumulado SET CantidadAcumulada = 500.01");
    EXPECT_EQ(ChecaEfectivo(db(), settings, 7, messages), false);
    EXPECT_EQ(messages.texts, QStringList{texts::kCashLimit});
    settings.ConfLimiteEfectivo = 0;
    EXPECT_EQ(ChecaEfectivo(db(), settings, 7, messages), std::nullopt);
}

MORVA_ON_BOTH_ENGINES(TenderCashLimitTest);

}  // namespace
}  // namespace morva::sales::test
