#include "pos/sales/save/SaleLineRow.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/ProductKinds.h"
#include "pos/core/SpecialCodes.h"
#include "pos/sales/cart/LineAmounts.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/save/LineProduct.h"
#include "schema/Database.h"

namespace morva::sales {

namespace {

const QStringList kLineColumns = {
    "Codigo", "Nombre", "Cantidad", "PendientesEntrega", "PrecioSIVA", "Precio", "SubTotalIVA", "Subtotal", "Iva",
    "TotalIVA", "IEPS", "TotalIEPS", "ISH", "TotalISH", "PrecioEspecial", "PrecioEspecialSIVA", "Total", "Fecha",
    "Tipo", "Saldo", "Costo", "Proveedor", "Vendedor", "Usuario", "Corte", "Almacen", "Comision", "Unidad",
    "Monedero", "MonederoId", "ExAct", "Movimiento", "Descuento"};

QString lineSql() {
    QStringList placeholders;
    for (const QString& column : kLineColumns) placeholders << QLatin1Char(':') + column;
    return QStringLiteral("INSERT INTO tbl_app_kardex (%1) VALUES (%2)")
        .arg(kLineColumns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}

const QVariant kNoNumber{QMetaType::fromType<qint64>()};
const QVariant kNoAmount{QMetaType::fromType<double>()};

QVariant idOrNull(qint64 id) {
    return id > 0 ? QVariant(id) : kNoNumber;
}

}  // namespace

void addToWallet(db::Database& db, SaleWalletAccount& wallet, int nota, double amount, double cantidadProducto,
                 const QString& producto, double precioProducto, SaveStep& step, WalletSteps steps) {
    step = steps.balance;
    QSqlQuery q = db.exec(QStringLiteral("UPDATE tbl_app_Monedero SET Cantidad = COALESCE(Cantidad, 0) + :cantidad "
                                         "WHERE Id = :id RETURNING Cantidad"),
                          {{QStringLiteral("cantidad"), r4(amount)}, {QStringLiteral("id"), wallet.Id}});
    if (q.next()) wallet.Cantidad = q.value(0).toDouble();
    step = steps.movement;
    db.insert(QStringLiteral("tbl_app_KardexMonedero"),
              {{QStringLiteral("CodigoMonedero"), wallet.CodigoMonedero},
               {QStringLiteral("Nota"), nota},
               {QStringLiteral("Familia"), QStringLiteral("NA")},
               {QStringLiteral("CantidadProducto"), cantidadProducto},
               {QStringLiteral("Producto"), producto},
               {QStringLiteral("CantidadAbonada"), r4(amount)},
               {QStringLiteral("Tipo"), amount < 0 ? QStringLiteral("Retiro") : QStringLiteral("Abono")},
               {QStringLiteral("Saldo"), wallet.Cantidad},
               {QStringLiteral("PrecioProducto"), r4(precioProducto)}});
}

SaleLineStatements::SaleLineStatements(db::Database& db)
    : product(db, lineProductSql(db.dialect())),
      line(db, lineSql()),
      stock(db, {.activeOnly = true, .kitFromWarehouse = true, .round4 = true}) {}

double SaleLineWriter::changeStock(qint64 id, const LineProduct& p, double cantidad) {
    step_ = SaveStep::Stock;
    core::StockChange& stock = statements_.stock;
    // An active product was just read: its kind needs no second look.
    const core::StockChangeResult changed =
        p.found ? stock.ModExistencias({true, true, p.TipoProducto}, id, ctx_.almacen, cantidad)
                : stock.ModExistencias(id, ctx_.almacen, cantidad);
    if (changed.generalStock) return *changed.generalStock + p.warehouseStock;
    return totalStockOf(db_, changed.shown);
}

void SaleLineWriter::write(const SaleRow& row) {
    const QString& code = row[ColId];
    const bool special = core::isProductlessLine(code);
    const qint64 id = idOfCode(code);
    const LineProduct p = special ? LineProduct{} : readLineProduct(statements_.product, id);
    const double q = row[ColCantidad].toDouble();

    const LineTaxes taxes{p.IEPS, p.ISH, p.Grabable || code == QLatin1String("00") || code == QLatin1String("-1")};
    const double discount = (ctx_.walletShare + row[ColDescuento].toDouble() / 100) * 100;
    const LineAmounts a =
        lineAmounts(q, row[ColPrecioBase].toDouble() * (1 + ctx_.interest), discount, taxes, ctx_.IVAConf);
    const double precio = a.unitPrice;
    const double precioEspecial = lineAmounts(1, p.Precio1, 0, taxes, ctx_.IVAConf).unitPrice;

    const bool topUp = !row[ColMovimiento].isEmpty();
    const double costo = topUp ? precio : p.TipoProducto == core::product_kind::kKit ? p.costoKit : p.Costo;
    const double comision = p.ComisionCant <= 0    ? q * precio * ctx_.sobrecomision / 100
                            : p.ComisionTipo == 1 ? q * precio * (p.ComisionCant + ctx_.sobrecomision) / 100
                                                  : q * (p.ComisionCant + p.ComisionCant * ctx_.sobrecomision / 100);

    QVariant monedero = kNoAmount, monederoId = kNoNumber;
    if (wallet_) {
        double amount = 0;
        bool moved = true;
        if (code == QLatin1String("000")) {
            amount = row[ColPrecioBase].toDouble();
            addToWallet(db_, *wallet_, ctx_.nota, amount, q, row[ColProducto], precio, step_,
                        {SaveStep::WalletCreditBalance, SaveStep::WalletCreditMovement});
        } else if (ctx_.walletShare == 0) {
            amount = p.Monedero <= 0      ? q * precio * p.PorcentajeMonedero / 100
                     : p.MonederoTipo == 1 ? q * precio * p.Monedero / 100
                                           : q * p.Monedero;
            addToWallet(db_, *wallet_, ctx_.nota, amount, q, row[ColProducto], precio, step_,
                        {SaveStep::WalletPointsBalance, SaveStep::WalletPointsMovement});
        } else {
            moved = false;
        }
        if (moved) {
            monedero = r4(amount);
            monederoId = wallet_->Id;
        }
    }

    double exAct = 0;
    if (!special) exAct = ctx_.keepStock ? totalStockOf(db_, id) : changeStock(id, p, precio < 0 ? q : -q);

    step_ = SaveStep::LineRow;
    statements_.line.exec({{QStringLiteral("Codigo"), id},
                {QStringLiteral("Nombre"), row[ColProducto]},
                {QStringLiteral("Cantidad"), q},
                {QStringLiteral("PendientesEntrega"), ctx_.parcialidades ? q : 0.0},
                {QStringLiteral("PrecioSIVA"), r4(a.basePrice)},
                {QStringLiteral("Precio"), r4(precio)},
                {QStringLiteral("SubTotalIVA"), a.subtotal},
                {QStringLiteral("Subtotal"), r4(a.total)},
                {QStringLiteral("Iva"), a.iva != 0 ? ctx_.IVAConf : 0.0},
                {QStringLiteral("TotalIVA"), a.iva != 0 ? r4(a.iva) : 0.0},
                {QStringLiteral("IEPS"), a.ieps > 0 ? p.IEPS : 0.0},
                {QStringLiteral("TotalIEPS"), a.ieps > 0 ? a.ieps : 0.0},
                {QStringLiteral("ISH"), a.ish > 0 ? p.ISH : 0.0},
                {QStringLiteral("TotalISH"), a.ish > 0 ? a.ish : 0.0},
                {QStringLiteral("PrecioEspecial"), r4(precioEspecial)},
                {QStringLiteral("PrecioEspecialSIVA"), p.Precio1},
                {QStringLiteral("Total"), ctx_.noteTotal},
                {QStringLiteral("Fecha"), ctx_.fecha},
                {QStringLiteral("Tipo"), QStringLiteral("Venta")},
                {QStringLiteral("Saldo"), ctx_.nota},
                {QStringLiteral("Costo"), r4(costo)},
                {QStringLiteral("Proveedor"), p.Proveedor},
                {QStringLiteral("Vendedor"), idOrNull(ctx_.vendedor)},
                {QStringLiteral("Usuario"), ctx_.usuario},
                {QStringLiteral("Corte"), false},
                {QStringLiteral("Almacen"), ctx_.almacen},
                {QStringLiteral("Comision"), r4(comision)},
                {QStringLiteral("Unidad"), p.Unidad},
                {QStringLiteral("Monedero"), monedero},
                {QStringLiteral("MonederoId"), monederoId},
                {QStringLiteral("ExAct"), exAct},
                {QStringLiteral("Movimiento"), topUp ? QVariant(row[ColMovimiento].toLongLong()) : kNoNumber},
                {QStringLiteral("Descuento"), row[ColDescuento].toDouble()}});

    sums_.subTotal += a.subtotal;
    sums_.iva += a.iva;
    sums_.ieps += a.ieps;
    sums_.ish += a.ish;
}

}  // namespace morva::sales
