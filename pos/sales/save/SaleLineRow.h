#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "pos/sales/cart/SaleGrid.h"
#include "pos/sales/save/LineProduct.h"
#include "pos/sales/save/SaveSteps.h"
#include "schema/Counters.h"
#include "schema/Database.h"

namespace morva::sales {

struct SaleStatements;  // SaleStatements.h

// The columns of a stored line and of an e-wallet movement, in the order
// their buffered rows hold them.
extern const QStringList kLineColumns;
extern const QStringList kWalletMovementColumns;

// The e-wallet card selected for the sale, with its balance as it changes.
struct SaleWalletAccount {
    int Id = 0;
    QString CodigoMonedero;
    double Cantidad = 0;
};

// What every line of one sale shares.
struct SaleLineContext {
    double noteTotal = 0;
    double interest = 0;     // the plan's rate (0.10 for 10 %) on a credit sale with a plan, else 0
    double walletShare = 0;  // part of the sale paid with the e-wallet
    double IVAConf = 0;
    int vendedor = 0;            // 0: none
    double sobrecomision = 0;    // the seller's extra commission, percent
    int almacen = 0;             // 0: general stock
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

// The steps of an e-wallet change: its balance, then its movement.
struct WalletSteps {
    SaveStep balance;
    SaveStep movement;
};

// The e-wallet card's changes of one sale: each balance changes at once,
// the movement rows wait for the note number and go in one statement.
class WalletChanges {
public:
    WalletChanges(SaleStatements& statements, SaveStep& step) : statements_(statements), step_(step) {}

    // Adds `amount` to the card's balance and keeps its movement.
    void add(SaleWalletAccount& wallet, double amount, double cantidadProducto, const QString& producto,
             double precioProducto, WalletSteps steps);
    // Writes the kept movements under note `nota`.
    void store(int nota);

private:
    SaleStatements& statements_;
    SaveStep& step_;
    QList<QVariantList> rows_;
    SaveStep firstMovement_ = SaveStep::None;
};

// Makes the stock change and e-wallet credit or points of each grid line and
// keeps its tbl_app_kardex row until the note number is taken; store() then
// writes every row in one statement. `step` holds the step being written,
// for the failure message of the save.
class SaleLineWriter {
public:
    // Reads the products of every line of `grid` at once.
    SaleLineWriter(db::Database& db, SaleStatements& statements, const SaleLineContext& context, const SaleGrid& grid,
                   std::optional<SaleWalletAccount>& wallet, WalletChanges& walletChanges, SaveStep& step);

    void write(const SaleRow& row);
    // The kept rows, for the write that gives them their note number.
    db::NumberedRows numberedRows() const;
    const LineSums& sums() const { return sums_; }

private:
    double changeStock(qint64 id, const LineProduct& product, double cantidad);

    db::Database& db_;
    SaleStatements& statements_;
    const SaleLineContext& ctx_;
    std::optional<SaleWalletAccount>& wallet_;
    WalletChanges& walletChanges_;
    SaveStep& step_;
    QHash<qint64, LineProduct> products_;
    QList<QVariantList> rows_;
    LineSums sums_;
};

}  // namespace morva::sales
