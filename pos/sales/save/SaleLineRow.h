#pragma once

#include <QString>
#include <optional>

#include "pos/sales/cart/SaleGrid.h"
#include "pos/core/StockChange.h"
#include "pos/sales/save/SaveSteps.h"
#include "schema/Database.h"

namespace morva::sales {

// The e-wallet card selected for the sale, with its balance as it changes.
struct SaleWalletAccount {
    int Id = 0;
    QString CodigoMonedero;
    double Cantidad = 0;
};

// What every line of one sale shares.
struct SaleLineContext {
    int nota = 0;
    double noteTotal = 0;
    double interest = 0;      // the plan's rate (0.10 for 10 %) on a credit sale with a plan, else 0
    double walletShare = 0;   // part of the sale paid with the e-wallet
    double IVAConf = 0;
    int vendedor = 0;         // 0: none
    double sobrecomision = 0; // the seller's extra commission, percent
    int almacen = 0;          // 0: general stock
    bool parcialidades = false;  // "Entrega en parcialidades ó pendiente"
    bool keepStock = false;      // the settings leave stock alone for this sale
    int usuario = 0;
    QString fecha;
};

// Sums of the stored lines for the header.
struct LineSums {
    double subTotal = 0;
    double iva = 0;
    double ieps = 0;
    double ish = 0;
};

struct LineProduct;  // LineProduct.h

// The statements of the line rows and the stock change, prepared once for
// every sale saved on a connection.
struct SaleLineStatements {
    explicit SaleLineStatements(db::Database& db);
    db::Database::Prepared product;
    db::Database::Prepared line;
    // The sale's rules: active products only, a kit's components from the
    // warehouse of the sale, figures to 4 decimals.
    core::StockChange stock;
};

// Writes the tbl_app_kardex row of each grid line, with its stock change and
// its e-wallet credit or points. `step` holds the step being written, for the
// failure message of the save.
class SaleLineWriter {
public:
    SaleLineWriter(db::Database& db, SaleLineStatements& statements, const SaleLineContext& context,
                   std::optional<SaleWalletAccount>& wallet, SaveStep& step)
        : db_(db), statements_(statements), ctx_(context), wallet_(wallet), step_(step) {}

    void write(const SaleRow& row);
    const LineSums& sums() const { return sums_; }

private:
    double changeStock(qint64 id, const LineProduct& product, double cantidad);

    db::Database& db_;
    SaleLineStatements& statements_;
    const SaleLineContext& ctx_;
    std::optional<SaleWalletAccount>& wallet_;
    SaveStep& step_;
    LineSums sums_;
};

// The steps of an e-wallet change: its balance, then its movement.
struct WalletSteps {
    SaveStep balance;
    SaveStep movement;
};

// Adds `amount` to the e-wallet card's balance and writes its movement.
void addToWallet(db::Database& db, SaleWalletAccount& wallet, int nota, double amount, double cantidadProducto,
                 const QString& producto, double precioProducto, SaveStep& step, WalletSteps steps);

}  // namespace morva::sales
