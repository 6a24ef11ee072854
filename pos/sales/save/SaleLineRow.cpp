/*
 * Turns grid lines into the rows of a sale while making their stock and e-wallet changes. The
 * writer reads all products once, then for each line works out amounts, checks that they can be
 * stored, moves the wallet and the stock, and buffers a row. Wallet movements are buffered in the
 * same way, because neither kind of row can be written before the note number exists. A shared
 * step variable is set ahead of the wallet and stock writes so that a failure can be named.
 */
#include "pos/sales/save/SaleLineRow.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/domain/ProductKinds.h"
#include "pos/domain/ProductRows.h"
#include "pos/domain/SpecialCodes.h"
#include "pos/sales/cart/LineAmounts.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "pos/sales/save/SaleStatements.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"

namespace morva::sales {

// SaleLineWriter::write fills its rows by position, so a column added or moved here must be added
// or moved there too.
const QStringList kLineColumns = {"Codigo",     "Nombre",     "Cantidad",       "PendientesEntrega",
                                  "PrecioSIVA", "Precio",     "SubTotalIVA",    "Subtotal",
                                  "Iva",        "TotalIVA",   "IEPS",           "TotalIEPS",
                                  "ISH",        "TotalISH",   "PrecioEspecial", "PrecioEspecialSIVA",
                                  "Total",      "Fecha",      "Tipo",           "Saldo",
                                  "Costo",      "Proveedor",  "Vendedor",       "Usuario",
                                  "Corte",      "Almacen",    "Comision",       "Unidad",
                                  "Monedero",   "MonederoId", "ExAct",          "Movimiento",
                                  "Descuento"};

const QStringList kWalletMovementColumns = {"CodigoMonedero",  "Nota", "Familia", "CantidadProducto", "Producto",
                                            "CantidadAbonada", "Tipo", "Saldo",   "PrecioProducto"};

namespace {

// Found by name, so it follows a change of column order. It must stay below
// kWalletMovementColumns, since globals in one file are initialised in the order they are defined.
const qsizetype kMovementNote = kWalletMovementColumns.indexOf(QStringLiteral("Nota"));

const QVariant kNoNumber{QMetaType::fromType<qint64>()};
const QVariant kNoAmount{QMetaType::fromType<double>()};

QVariant idOrNull(qint64 id) { return id > 0 ? QVariant(id) : kNoNumber; }

// The rows with note `nota` in column `column`.
QList<QVariantList> underNote(QList<QVariantList> rows, qsizetype column, int nota) {
    // The rows come in by value, so the buffered ones stay without a note.
    for (QVariantList& row : rows) row[column] = nota;
    return rows;
}

}  // namespace

// The new balance is taken from the row the statement returns, so the card's Cantidad and the
// movement's Saldo both follow the database. The amount keeps its sign: a payment of 50 is kept as
// -50 with type "Retiro".
void WalletChanges::add(SaleWalletAccount& wallet, double amount, double cantidadProducto, const QString& producto,
                        double precioProducto, WalletSteps steps) {
    step_ = steps.balance;
    QSqlQuery& q = statements_.walletBalance.exec(
        {{QStringLiteral("cantidad"), r4(amount)}, {QStringLiteral("id"), wallet.Id}});
    if (q.next()) wallet.Cantidad = q.value(0).toDouble();
    q.finish();
    // All movements go in one statement, so the first one's step stands for the whole batch if
    // that insert fails.
    if (rows_.isEmpty()) firstMovement_ = steps.movement;
    rows_.append(QVariantList{wallet.CodigoMonedero, QVariant(), QStringLiteral("NA"), cantidadProducto, producto,
                              r4(amount), amount < 0 ? QStringLiteral("Retiro") : QStringLiteral("Abono"),
                              wallet.Cantidad, r4(precioProducto)});
}

void WalletChanges::store(int nota) {
    if (rows_.isEmpty()) return;
    step_ = firstMovement_;
    statements_.walletMovements.insert(underNote(rows_, kMovementNote, nota));
}

// The context, wallet and wallet changes are held by reference and must outlive the writer. Lines
// without a product are left out of the read.
SaleLineWriter::SaleLineWriter(db::Database& db, SaleStatements& statements, const SaleLineContext& context,
                               const SaleGrid& grid, std::optional<SaleWalletAccount>& wallet,
                               WalletChanges& walletChanges, SaveStep& step)
    : db_(db), statements_(statements), ctx_(context), wallet_(wallet), walletChanges_(walletChanges), step_(step) {
    QList<qint64> ids;
    for (int row = 1; row <= grid.lineCount(); ++row) {
        const QString& code = grid.cell(row, ColId);
        if (!domain::isProductlessLine(code)) ids << idOfCode(code);
    }
    products_ = statements_.products.read(ids);
}

// Returns the product's total stock after the change. When the general stock moved, that is its
// new figure plus the warehouse stock read with the product, say 12 + 30 = 42; otherwise the total
// is queried again.
double SaleLineWriter::changeStock(qint64 id, const LineProduct& p, double cantidad) {
    step_ = SaveStep::Stock;
    domain::StockChange& stock = statements_.stock;
    // An active product was just read: its kind needs no second look.
    const domain::StockChangeResult changed = p.found ? stock.ModExistencias({true, true, p.TipoProducto}, id,
                                                                             ctx_.almacen, cantidad)
                                                      : stock.ModExistencias(id, ctx_.almacen, cantidad);
    if (changed.generalStock) return *changed.generalStock + p.warehouseStock;
    return domain::ProductRows(db_).activeTotalStock(changed.shown);
}

void SaleLineWriter::write(const SaleRow& row) {
    const QString& code = row[ColId];
    const bool special = domain::isProductlessLine(code);
    const qint64 id = idOfCode(code);
    const LineProduct p = special ? LineProduct{} : products_.value(id);
    const double q = row[ColCantidad].toDouble();

    // Codes 00 and -1 are taxed whatever the product flag says. IEPS and ISH come from the
    // product, so they are 0 when none was read.
    const LineTaxes taxes{p.IEPS, p.ISH, p.Grabable || code == QLatin1String("00") || code == QLatin1String("-1")};
    // The wallet share is a fraction and the line discount a percentage; they are added, not
    // compounded. A share of 0.2 with a 10 % discount gives 30.
    const double discount = (ctx_.walletShare + row[ColDescuento].toDouble() / 100) * 100;
    const LineAmounts a = lineAmounts(q, row[ColPrecioBase].toDouble() * (1 + ctx_.interest), discount, taxes,
                                      ctx_.IVAConf);
    const double precio = a.unitPrice;
    // The list price of one unit with its taxes, free of the plan's interest and of any discount.
    const double precioEspecial = lineAmounts(1, p.Precio1, 0, taxes, ctx_.IVAConf).unitPrice;

    const bool topUp = !row[ColMovimiento].isEmpty();
    // A top-up costs what it sells for, so it shows no margin; a kit costs the sum of its
    // components.
    const double costo = topUp ? precio : p.TipoProducto == domain::product_kind::kKit ? p.costoKit : p.Costo;
    // For 2 units at 100 with 1 % extra commission: no product commission gives 2, a 5 % one gives
    // 12, and a fixed 5 per unit gives 10.10.
    const double comision = p.ComisionCant <= 0   ? q * precio * ctx_.sobrecomision / 100
                            : p.ComisionTipo == 1 ? q * precio * (p.ComisionCant + ctx_.sobrecomision) / 100
                                                  : q * (p.ComisionCant + p.ComisionCant * ctx_.sobrecomision / 100);
    // Checked before this line touches wallet or stock. Each written line adds one row, so size +
    // 1 is the number of this line.
    if (!allStorable(
            {q, a.basePrice, precio, a.subtotal, a.total, a.iva, a.ieps, a.ish, precioEspecial, costo, comision}))
        throw db::OutOfRange(texts::kLineaFueraDeLimite.arg(rows_.size() + 1));

    QVariant monedero = kNoAmount, monederoId = kNoNumber;
    if (wallet_) {
        double amount = 0;
        bool moved = true;
        // A 000 line credits the card with its base price, before interest and taxes.
        if (code == QLatin1String("000")) {
            amount = row[ColPrecioBase].toDouble();
            walletChanges_.add(*wallet_, amount, q, row[ColProducto], precio,
                               {SaveStep::WalletCreditBalance, SaveStep::WalletCreditMovement});
        } else if (ctx_.walletShare == 0) {
            // The product's own points win over the family's percentage: 2 units at 100 in a 3 %
            // family earn 6. Points are earned only when the wallet pays no part of the sale.
            amount = p.Monedero <= 0       ? q * precio * p.PorcentajeMonedero / 100
                     : p.MonederoTipo == 1 ? q * precio * p.Monedero / 100
                                           : q * p.Monedero;
            walletChanges_.add(*wallet_, amount, q, row[ColProducto], precio,
                               {SaveStep::WalletPointsBalance, SaveStep::WalletPointsMovement});
        } else {
            moved = false;
        }
        if (moved) {
            monedero = r4(amount);
            monederoId = wallet_->Id;
        }
    }

    // Stock left after the line. With keepStock it is only read; otherwise a negative price puts
    // the quantity back, so 2 units at -50 add 2 and at 50 take 2.
    double exAct = 0;
    if (!special)
        exAct = ctx_.keepStock ? domain::ProductRows(db_).activeTotalStock(id)
                               : changeStock(id, p, precio < 0 ? q : -q);

    // In kLineColumns order; the note goes in when it is taken.
    rows_.append(QVariantList{id,
                              row[ColProducto],
                              q,
                              ctx_.parcialidades ? q : 0.0,
                              r4(a.basePrice),
                              r4(precio),
                              a.subtotal,
                              r4(a.total),
                              a.iva != 0 ? ctx_.IVAConf : 0.0,
                              a.iva != 0 ? r4(a.iva) : 0.0,
                              a.ieps > 0 ? p.IEPS : 0.0,
                              a.ieps > 0 ? a.ieps : 0.0,
                              a.ish > 0 ? p.ISH : 0.0,
                              a.ish > 0 ? a.ish : 0.0,
                              r4(precioEspecial),
                              p.Precio1,
                              ctx_.noteTotal,
                              ctx_.fecha,
                              QStringLiteral("Venta"),
                              QVariant(),
                              r4(costo),
                              p.Proveedor,
                              idOrNull(ctx_.vendedor),
                              ctx_.usuario,
                              false,
                              ctx_.almacen,
                              r4(comision),
                              p.Unidad,
                              monedero,
                              monederoId,
                              exAct,
                              topUp ? QVariant(row[ColMovimiento].toLongLong()) : kNoNumber,
                              row[ColDescuento].toDouble()});

    // Summed without rounding here; the save rounds the sums once for the header.
    sums_.subTotal += a.subtotal;
    sums_.iva += a.iva;
    sums_.ieps += a.ieps;
    sums_.ish += a.ish;
}

// Names Saldo as the column that receives the note number; write leaves it null.
db::NumberedRows SaleLineWriter::numberedRows() const {
    return {QStringLiteral("tbl_app_kardex"), kLineColumns, QStringLiteral("Saldo"), rows_};
}

}  // namespace morva::sales
