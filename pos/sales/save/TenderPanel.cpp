/*
 * Keeps the payment amounts, the change and the accept decision in step. open() zeroes the amounts
 * and hands over to recompute(), which updates the shared tender and cambio and returns what the
 * screen should show. efectivoPagado() and acceptSale() take that change as input, and
 * metodoPago() ranks the resulting cash figure against the other amounts. ChecaEfectivo() stands
 * apart: it compares the user's running cash with a configured limit.
 */
#include "pos/sales/save/TenderPanel.h"

#include <QList>
#include <algorithm>

#include "common/Decimal.h"
#include "pos/core/MessageService.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "schema/Database.h"

namespace morva::sales {

ChangeView TenderPanel::open() {
    tender.efectivo = tender.dolares = tender.tarjeta = tender.cheque = tender.monedero = 0;
    credito = false;
    return recompute();
}

ChangeView TenderPanel::recompute() {
    const double tipoCambio = conf_.ConfTipoCambio;
    const double paid = tender.efectivo + tender.tarjeta + tender.cheque + tender.monedero +
                        tender.dolares * tipoCambio;
    cambio = paid - due();

    // The refused amount is zeroed before the nested call, so that call cannot enter this branch
    // again and the recursion ends. With Total 100, a balance of 80 and only 90 from the wallet,
    // the second test refuses and the change becomes -100.
    if (walletBalance && tender.monedero != 0) {
        QString refusal;
        if (tender.monedero > Total) refusal = texts::kWalletOverTotal;
        else if (tender.monedero > *walletBalance) refusal = texts::kWalletOverBalance;
        if (!refusal.isEmpty()) {
            tender.monedero = 0;
            ChangeView view = recompute();
            view.message = refusal;
            view.focusCash = true;
            return view;
        }
    }

    cambio = r2(cambio);
    ChangeView view;
    // Card and cheque both go back to 0 before the sum runs again, which also ends the recursion.
    // A lone cheque of 120 against 100 gives 20 of change, then -100 after the reset.
    if (cambio > 0 && tender.cheque != 0) {
        tender.tarjeta = tender.cheque = 0;
        view = recompute();
        view.message = texts::kChequeNoChange;
        view.focusCash = true;
        if (core::isOne(conf_.ConfCantidadPagada)) view.acceptEnabled = false;
        return view;
    }
    view.shortTender = cambio < 0;
    view.changeText = conf_.moneyText(cambio);
    view.dollarsText = conf_.moneyText(cambio / tipoCambio) + QStringLiteral(" Dólares");
    // When the tender is short and the setting is off, acceptEnabled stays empty so the button
    // keeps its state. Credit enables it in either case.
    if (cambio < 0) {
        if (core::isOne(conf_.ConfCantidadPagada)) view.acceptEnabled = false;
    } else {
        view.acceptEnabled = true;
    }
    if (credito) view.acceptEnabled = true;
    view.accountBoxVisible = tender.tarjeta != 0 || (tender.cheque != 0 && tender.chequeKind != ChequeKind::Otros);
    return view;
}

double efectivoPagado(const Tender& tender, double tipoCambio, double cambio, bool credito) {
    // A shortfall never counts as cash received.
    return tender.efectivo + tender.dolares * tipoCambio - (credito ? 0 : std::max(cambio, 0.0));
}

// Cash comes in net of change, so money handed back does not move it up the order. Net cash of 50
// and 200 on a debit card give "28-Tarjeta de Débito,01-Efectivo"; without a positive amount the
// text is empty.
QString metodoPago(const Tender& tender, double efectivoPagado) {
    if (tender.chequeKind == ChequeKind::NoAplica) return QStringLiteral("NA");
    if (tender.chequeKind == ChequeKind::Otros) return QStringLiteral("99-Otros");
    const bool debit = tender.card == CardKind::Debito;
    const QList<std::pair<QString, double>> amounts = {
        {QStringLiteral("01-Efectivo"), efectivoPagado},
        {QStringLiteral("28-Tarjeta de Débito"), debit ? tender.tarjeta : 0},
        {QStringLiteral("04-Tarjeta de Crédito"), debit ? 0 : tender.tarjeta},
        {QStringLiteral("02-Cheque Nominativo"), tender.chequeKind == ChequeKind::Cheque ? tender.cheque : 0},
        {QStringLiteral("03-Transferencia electrónica de fondos"),
         tender.chequeKind == ChequeKind::Transferencia ? tender.cheque : 0},
    };
    QList<std::pair<QString, double>> used;
    for (const auto& entry : amounts)
        if (entry.second > 0) used << entry;
    // Equal amounts keep the order above.
    std::stable_sort(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList names;
    for (const auto& entry : used) names << entry.first;
    return names.join(QLatin1Char(','));
}

AcceptStep acceptSale(const core::Settings& conf, const AcceptState& state) {
    AcceptStep step;
    const auto refuse = [&](const QString& text) {
        step.refusal = text;
        return step;
    };
    // The empty refusal with tickCredit set keeps save() false. On the second call state.credito
    // is true, so this branch is skipped and the remaining checks run.
    if (state.cambio < 0 && core::isOne(conf.ConfCreditoAutomatico) && !state.credito) {
        if (!state.hasCustomer) return refuse(texts::kChooseCustomerFirst);
        step.tickCredit = true;
        return step;
    }
    if (core::isOne(conf.ConfForzarMerca) && !state.marketingChosen) return refuse(texts::kChooseMarketing);
    if (core::isOne(conf.ConfSiempreVendedor) && !state.sellerChosen) return refuse(texts::kChooseSeller);
    // A local copy, because state is const and the account checks below must already see the
    // forced tick.
    bool bancos = state.bancos;
    if (core::isOne(conf.ConfSiempreBancos)) {
        if (!state.hasCustomer) return refuse(texts::kChooseCustomerBanks);
        step.tickBancos = bancos = true;
    }
    if (bancos && !state.accountChosen) return refuse(texts::kChooseAccount);
    if (!state.cashBoxEnabled && !(bancos && state.accountChosen)) return refuse(texts::kNoAccountForRemission);
    if (state.accountBoxVisible && state.cuenta.isEmpty()) {
        step.focusCuenta = true;
        return refuse(texts::kLastDigits);
    }
    if (state.credito && state.cambio >= 0) return refuse(texts::kNothingOwed);
    return step;
}

std::optional<bool> ChecaEfectivo(db::Database& db, const core::Settings& conf, int usuario,
                                  core::MessageService& messages) {
    if (conf.ConfLimiteEfectivo == 0) return std::nullopt;
    const QVariant acumulado = db.scalar(
        QStringLiteral("SELECT CantidadAcumulada FROM tbl_tmp_efectivoacumulado WHERE Usuario = :usuario"),
        {{QStringLiteral("usuario"), usuario}});
    if (acumulado.isNull()) return std::nullopt;
    // Reaching the limit exactly still returns true; the warning needs a higher total.
    if (acumulado.toDouble() > conf.ConfLimiteEfectivo) {
        messages.show(texts::kCashLimit, core::MessageKind::Warning);
        return false;
    }
    return true;
}

}  // namespace morva::sales
