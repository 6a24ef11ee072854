#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "pos/sales/cart/SaleGrid.h"
#include "pos/sales/save/CreditPlan.h"
#include "pos/sales/save/SaveSteps.h"
#include "pos/sales/save/TenderPanel.h"
#include "pos/sales/tickets/TicketSale.h"

namespace morva::core {
class AfterSales;
class Clock;
class MessageService;
class Reports;
}  // namespace morva::core

namespace morva::sales {

class ExtraDataCapture;
class SaleCart;
struct SaleStatements;

// Everything of the sales screen and its payment panel that a save reads.
struct SaleInput {
    SaleGrid grid;
    double Total = 0;
    double cambio = 0;
    double IVAConf = 0;
    int Iva = 0;                   // rate of the tax combo's entry
    double descuentoMostrado = 0;  // the amount of the discount label, 0 when hidden
    double descuentoGeneral = 0;   // percent of the general discount shown, else 0
    int descuentoId = 0;           // tbl_app_descuentos.Id of the discount chosen, 0 = none
    QString infoDescuento;         // the discount label's caption, empty when hidden
    Tender tender;
    bool credito = false;      // "Crédito (F5)"
    std::optional<Plan> plan;  // a plan other than "Un Solo Pago"
    double totalconintereses = 0;
    int Cliente = 0;
    std::optional<CreditCustomer> customer;  // QClientes
    QString TipoPagoCliente;
    int Remision = 0;
    int OrdenId = 0;
    int vendedor = 0;                // the seller chosen, 0 = none
    int almacen = 0;                 // the warehouse when "Almacén" is ticked, else 0
    QString infoExtra;               // "Información Extra de la Nota"
    QString cuenta;                  // "Últimos 4 dígitos tarjeta/cuenta"
    QString mercadotecnia;           // CmbMedios
    std::optional<int> cuentaBanco;  // "Afectar Bancos" with its account
    bool parcialidades = false;      // "Entrega en parcialidades ó pendiente"
    bool noImprimir = false;         // "No imprimir nota (F7)"
    bool facturaSinTicket = false;
    bool segundaImpresora = false;
    QString walletCode;  // the selected e-wallet card, empty = none
};

// The cart's part of a sale's input; the screen adds the panel's choices.
SaleInput saleInputFrom(const SaleCart& cart);

// Whether the sale's totals, payments (each and together, dollars at
// `tipoCambio`), change and discount are within the limit of stored figures.
bool storableTotals(const SaleInput& sale, double tipoCambio);
// The same for the documents made from a sale: throws db::OutOfRange with
// the sale's refusal when they are not.
void requireStorableTotals(const SaleInput& sale, double tipoCambio);

// What the screen does after a save.
struct SaleSaveResult {
    bool saved = false;  // false: the sale stays on screen as captured
    int nota = 0;
    SaleTicketRequest ticket;  // for printSaleTicket
    QString ultimaVentaTotal;  // "Última Venta" box
    QString ultimaVentaPagado;
    QString ultimaVentaCambio;
};

// What a save works with. The ports may be null: no top-up service (a top-up
// line is refused), no finance screen, no extra-data dialog, no payables
// snapshot.
struct SaleSaveContext {
    db::Database& db;
    const core::Settings& conf;
    core::MessageService& messages;
    const core::Clock& clock;
    int ConfUsuario = 0;
    core::AfterSales* afterSales = nullptr;
    core::Reports* reports = nullptr;
    ExtraDataCapture* extraData = nullptr;
    std::function<void()> saveCuentasXPagarXCobrar;
};

// TFrmVentas.GuardaVenta: stores a sale as one transaction (note number,
// header, credit rows, lines with their stock and e-wallet effects, extra
// data, e-wallet payment, bank movement, running cash, cloud queue). The note
// number is taken once everything that does not need it is written, so
// that the counter's row stays locked for a few statements only. A sale with
// a top-up is first saved and rolled back, and the top-up is sent only when
// that went through: whatever the save refuses stops it before. On any
// failure nothing is stored, the message names the step that failed (carried
// by SaleSaveError) and the sale stays on screen.
class SaleSave {
public:
    explicit SaleSave(SaleSaveContext context);
    ~SaleSave();

    SaleSaveResult GuardaVenta(const SaleInput& sale, const QString& Tipo = QStringLiteral("Efectivo"));

private:
    void failed(SaveStep step, const QString& detail, const QString& topUpText);
    // Asks the provider for the top-up of `movimiento`: the text the ticket
    // shows, or nothing when it was refused (and the refusal shown).
    std::optional<QString> sendTopUp(int movimiento);

    SaleSaveContext ctx_;
    std::unique_ptr<SaleStatements> statements_;
    SaveStep step_ = SaveStep::None;
};

}  // namespace morva::sales
