#pragma once

#include <QString>
#include <optional>

#include "pos/core/Settings.h"

namespace morva::db {
class Database;
}
namespace morva::core {
class MessageService;
}

namespace morva::sales {

enum class CardKind { Debito, Credito };                           // RbTDebito, RbTCredito
enum class ChequeKind { Cheque, Transferencia, Otros, NoAplica };  // RbCheque, RbTrans, RbNI, RBNA

// The five amount boxes of the payment panel and their radios.
struct Tender {
    double efectivo = 0;  // Edit3
    double dolares = 0;   // Edit9
    double tarjeta = 0;   // Edit5
    double cheque = 0;    // Edit6
    double monedero = 0;  // Edit8
    CardKind card = CardKind::Debito;
    ChequeKind chequeKind = ChequeKind::Cheque;
};

// What one recomputation of the change asks the panel to show.
struct ChangeView {
    QString message;                    // a refusal to show first, empty when none
    bool focusCash = false;             // focus and select the cash box
    bool labelsChanged = true;          // false: the change labels keep their texts
    bool shortTender = false;           // the change label is red
    QString changeText;                 // Label9
    QString dollarsText;                // Label28
    std::optional<bool> acceptEnabled;  // nothing: "Aceptar" keeps its state
    bool accountBoxVisible = false;
};

// The tender rules of the payment panel: the change, the e-wallet and cheque
// limits and the account box. The screen copies the boxes in and shows the view.
class TenderPanel {
public:
    explicit TenderPanel(const core::Settings& conf) : conf_(conf) {}

    Tender tender;
    double Total = 0;
    double totalconintereses = 0;
    bool credito = false;                 // "Crédito (F5)"
    bool planChosen = false;              // a plan other than "Un Solo Pago"
    std::optional<double> walletBalance;  // the loaded e-wallet card's balance
    double cambio = 0;

    // Opening the panel: every box back to 0, credit unticked.
    ChangeView open();
    // Edit3Change: any amount box changed.
    ChangeView recompute();

    double due() const { return credito && planChosen ? totalconintereses : Total; }

private:
    const core::Settings& conf_;
};

// Cash received net of the change: what the note stores as EfectivoPagado and
// the running cash of the cashier grows by. A credit sale keeps all the cash;
// a short tender without credit counts only the cash received.
double efectivoPagado(const Tender& tender, double tipoCambio, double cambio, bool credito);

// The payment-method text with its SAT codes, largest amount first.
QString metodoPago(const Tender& tender, double efectivoPagado);

// The choices of the panel that "Aceptar" checks.
struct AcceptState {
    bool hasCustomer = false;
    bool marketingChosen = false;
    bool sellerChosen = false;
    bool bancos = false;         // "Afectar Bancos"
    bool accountChosen = false;  // CmbCuentas
    bool cashBoxEnabled = true;  // disabled when the panel was opened for a remission
    bool accountBoxVisible = false;
    QString cuenta;  // TxtCuenta
    bool credito = false;
    double cambio = 0;
};

// What "Aceptar" does next.
struct AcceptStep {
    QString refusal;          // shown; the panel stays open
    bool tickCredit = false;  // automatic credit: tick "Crédito (F5)" and run its checks first
    bool tickBancos = false;  // ConfSiempreBancos ticks "Afectar Bancos"
    bool focusCuenta = false;
    bool save() const { return refusal.isEmpty() && !tickCredit; }
};

// The checks of "Aceptar" in their order. Call again after the credit switch
// was ticked (`state.credito` true) when the first answer asks for it.
AcceptStep acceptSale(const core::Settings& conf, const AcceptState& state);

// ChecaEfectivo: whether "C&obrar" shows; nothing when it keeps its state.
std::optional<bool> ChecaEfectivo(db::Database& db, const core::Settings& conf, int usuario,
                                  core::MessageService& messages);

}  // namespace morva::sales
