/*
 * Carries the payment panel's inputs into the tender, credit and save code without touching
 * widgets. The state they share is tender_: open, tenderChanged and creditToggled write the
 * amounts there, and credit_ is constructed with that same object. The accept checks, the
 * short-tender questions and checkout then read the change it holds, so one of those calls must
 * come first.
 */
#include "pos/sales/screen/PaymentFlow.h"

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/SessionRoutines.h"
#include "pos/sales/cart/SaleCart.h"
#include "pos/sales/save/ChargeChecks.h"
#include "pos/sales/screen/CapturaDatosExtras.h"
#include "pos/sales/tickets/TicketContext.h"

namespace morva::sales {

// tender_ is declared before credit_ in the class and so exists when credit_ receives it; keep
// that order.
PaymentFlow::PaymentFlow(core::AppContext& ctx, PermissionCheck& permissions)
    : ctx_(ctx), permissions_(permissions), tender_(ctx.conf()), credit_(ctx.cnn(), ctx.conf(), ctx.clock(), tender_) {}

std::optional<QString> PaymentFlow::chargeRefused(const SaleCart& cart) {
    if (cart.grid.lineCount() == 0) return QString();
    // The permission is asked only for a total of exactly 0; other totals go straight to
    // chargeRefusal.
    if (cart.Total == 0 && !permissions_.Activado(core::permission::kChargeZeroTotal)) return QString();
    const QString refusal = chargeRefusal(ctx_.cnn(), ctx_.conf(), permissions_, cart.grid, cart.IVAConf);
    if (refusal.isEmpty()) return std::nullopt;
    return refusal;
}

ChangeView PaymentFlow::open(const SaleCart& cart, const Tender& tender) {
    // A cart without a wallet leaves the balance unset, which stays distinct from a wallet holding
    // 0.
    tender_.walletBalance = cart.wallet ? std::optional<double>(cart.wallet->balance) : std::nullopt;
    tender_.Total = cart.Total;
    tender_.tender = tender;
    tender_.credito = false;
    return credit_.panelOpened();
}

ChangeView PaymentFlow::tenderChanged(const Tender& tender, double total, bool credito) {
    tender_.tender = tender;
    tender_.Total = total;
    tender_.credito = credito;
    return tender_.recompute();
}

CreditCheck PaymentFlow::creditToggled(bool ticked, const Tender& tender, double total) {
    // Unlike tenderChanged, this leaves tender_.credito alone, because a tick can still be refused
    // by credit_.
    tender_.tender = tender;
    tender_.Total = total;
    return ticked ? credit_.tick(permissions_.Activado(core::permission::kCreditSale), customer_) : credit_.untick();
}

std::optional<ChangeView> PaymentFlow::planChosen(int entry) {
    std::optional<Plan> plan;
    // Entry 3 reads planIds[2]; entry 0 leaves the plan empty.
    if (entry > 0) plan = readPlan(ctx_.cnn(), planIds.value(entry - 1));
    return credit_.choosePlan(plan);
}

AcceptStep PaymentFlow::accept(AcceptState state) const {
    state.cambio = tender_.cambio;
    return acceptSale(ctx_.conf(), state);
}

bool PaymentFlow::creditsItself() const { return tender_.cambio < 0 && core::isOne(ctx_.conf().ConfCreditoAutomatico); }

bool PaymentFlow::paysInFull() const { return ctx_.conf().ConfCantidadPagada == 0; }

std::optional<double> PaymentFlow::cashMakingUpTotal(bool credito) const {
    if (credito || tender_.cambio >= 0) return std::nullopt;
    // The change is negative here, so subtracting it adds the shortfall: cash 50 with a change of
    // -30 gives 80.
    return r2(tender_.tender.efectivo - tender_.cambio);
}

void PaymentFlow::setCustomer(int cliente) { customer_ = readCreditCustomer(ctx_.cnn(), cliente); }

Checkout PaymentFlow::checkout(const SaleCart& cart, const Tender& tender, bool credito, const PanelChoices& choices,
                               int remision, int ordenId, devices::TicketSink& sink) {
    SaleInput sale = saleInputFrom(cart);
    // The change comes from tender_ and the amounts from the argument, so they agree only if the
    // caller passes the tender last computed.
    sale.cambio = tender_.cambio;
    sale.tender = tender;
    sale.credito = credito;
    sale.plan = credit_.plan;
    sale.totalconintereses = tender_.totalconintereses;
    sale.customer = customer_;
    sale.Remision = remision;
    sale.OrdenId = ordenId;
    sale.vendedor = choices.sellerRow >= 0 ? sellerIds.value(choices.sellerRow) : 0;
    sale.infoExtra = choices.infoExtra;
    sale.cuenta = choices.cuenta;
    sale.mercadotecnia = choices.mercadotecnia;
    sale.cuentaBanco = choices.cuentaBanco;
    sale.parcialidades = choices.parcialidades;
    sale.noImprimir = choices.noImprimir;
    sale.facturaSinTicket = choices.facturaSinTicket;
    sale.segundaImpresora = choices.segundaImpresora;

    core::MainWindow* main = ctx_.mainWindow();
    SaleSaveContext context{ctx_.cnn(), ctx_.conf(), ctx_.messages(), ctx_.clock(), ctx_.session().ConfUsuario()};
    context.extraData = &ctx_.dialogs().get<TFrmCapturaDatosExtras>();
    // Without a main window these context fields keep their defaults.
    if (main) {
        context.afterSales = &main->afterSales();
        context.reports = &main->reports();
        context.saveCuentasXPagarXCobrar = [main] { main->routines().SaveCuentasXPagarXCobrar(); };
    }
    Checkout done;
    done.result = SaleSave(context).GuardaVenta(sale);
    // An unsaved sale prints nothing and leaves next at Reset, so read result.saved before acting
    // on next.
    if (done.result.saved) done.next = printSaleTicket(ticketContext(ctx_, sink), done.result.ticket);
    return done;
}

}  // namespace morva::sales
