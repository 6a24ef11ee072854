#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "pos/sales/save/CreditPlan.h"
#include "pos/sales/save/SaleSave.h"
#include "pos/sales/save/TenderPanel.h"
#include "pos/sales/tickets/TicketSale.h"

namespace morva::core {
class AppContext;
}
namespace morva::devices {
class TicketSink;
}

namespace morva::sales {

class PermissionCheck;
class SaleCart;

// What the payment panel holds besides its amounts, as read from its widgets.
struct PanelChoices {
    int sellerRow = -1;              // LstVendedores, -1 = none
    QString infoExtra;               // "Información Extra de la Nota"
    QString cuenta;                  // "Últimos 4 dígitos tarjeta/cuenta"
    QString mercadotecnia;           // CmbMedios
    std::optional<int> cuentaBanco;  // "Afectar Bancos" ticked with an account
    bool parcialidades = false;
    bool noImprimir = false;
    bool facturaSinTicket = false;
    bool segundaImpresora = false;
};

// A sale stored (or not) and what the screen does next.
struct Checkout {
    SaleSaveResult result;
    AfterTicket next = AfterTicket::Reset;
};

// The flow of the payment panel ("Cobro") without its widgets: opening it for
// the cart, the change as amounts are typed, the credit switch and its plans,
// the checks of "Aceptar", and the save and ticket of the sale.
class PaymentFlow {
public:
    PaymentFlow(core::AppContext& ctx, PermissionCheck& permissions);

    // "C&obrar": nothing when the panel may open for the cart, else the
    // refusal to show (empty: it just does not open).
    std::optional<QString> chargeRefused(const SaleCart& cart);
    // The panel opened as a cash payment for the cart with these amounts.
    ChangeView open(const SaleCart& cart, const Tender& tender);
    // An amount box or radio changed.
    ChangeView tenderChanged(const Tender& tender, double total, bool credito);
    // "Crédito (F5)" ticked or unticked.
    CreditCheck creditToggled(bool ticked, const Tender& tender, double total);
    // CmbPlazos: entry 0 is "Un Solo Pago", the others the plans in list order.
    std::optional<ChangeView> planChosen(int entry);
    // The checks of "Aceptar" with the panel's state.
    AcceptStep accept(AcceptState state) const;
    // Enter in an amount box: whether credit ticks itself, and whether a short
    // tender is paid in full with cash.
    bool creditsItself() const;
    bool paysInFull() const;
    // A short tender saved without credit: the cash that makes up the total
    // (the total itself when cash is the only tender), so the note never
    // stores cash that was not received. Nothing when the tender covers it.
    std::optional<double> cashMakingUpTotal(bool credito) const;

    // The sale's customer (for the credit checks), or none.
    void setCustomer(int cliente);
    void clearCustomer() { customer_.reset(); }

    // Stores the sale from the cart and the panel, then prints its ticket.
    Checkout checkout(const SaleCart& cart, const Tender& tender, bool credito, const PanelChoices& choices,
                      int remision, int ordenId, devices::TicketSink& sink);

    // The lists the panel shows, kept with their ids.
    QList<int> planIds;    // CmbPlazos entries after "Un Solo Pago"
    QList<int> sellerIds;  // LstVendedores rows

    const TenderPanel& tender() const { return tender_; }

private:
    core::AppContext& ctx_;
    PermissionCheck& permissions_;
    TenderPanel tender_;
    CreditSwitch credit_;
    std::optional<CreditCustomer> customer_;
};

}  // namespace morva::sales
