#include "pos/sales/save/SaleLineRow.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/ProductKinds.h"
#include "pos/core/SpecialCodes.h"
#include "pos/sales/cart/LineAmounts.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "schema/Database.h"

namespace morva::sales {

// The product columns a line row uses; an active product only.
struct LineProduct {
    bool found = false;
    int TipoProducto = 0;
    bool Grabable = false;
    double IEPS = 0, ISH = 0;
    double Precio1 = 0;
    double Costo = 0;
    double costoKit = 0;
    QVariant Proveedor;
    int ComisionTipo = 0;
    double ComisionCant = 0;
    double Monedero = 0;
    int MonederoTipo = 0;
    double PorcentajeMonedero = 0;
    QString Unidad = QStringLiteral("Pza");
    double warehouseStock = 0;  // in every warehouse
};

namespace {


QString productSql(const db::Dialect& dialect) {
    return QStringLiteral(
               "SELECT p.TipoProducto, p.Grabable, p.IEPS, p.ISH, p.Precio1, p.Costo, p.Proveedor, p.ComisionTipo, "
               "p.ComisionCant, p.Monedero, p.MonederoTipo, f.PorcentajeMonedero, u.Abreviatura, "
               "(SELECT SUM(c.Cantidad * k.Costo) FROM tbl_app_componentes c JOIN tbl_app_productos k ON k.Id = c.Componente "
               "WHERE c.Producto = p.Id), "
               "(SELECT COALESCE(SUM(e.Existencia), 0) FROM tbl_app_existencias e WHERE e.Producto = p.Id) "
               "FROM tbl_app_productos p LEFT JOIN tbl_app_familias f ON f.Id = p.Familia "
               "LEFT JOIN tbl_app_unidades u ON u.Id = p.Unidad WHERE p.Id = :id AND p.Inactivo = %1")
        .arg(dialect.boolean(false));
}

LineProduct readLineProduct(db::Database::Prepared& statement, qint64 id) {
    LineProduct p;
    if (id <= 0) return p;
    QSqlQuery& q = statement.exec({{QStringLiteral("id"), id}});
    if (!q.next()) return p;
    p.found = true;
    p.TipoProducto = q.value(0).toInt();
    p.Grabable = q.value(1).toBool();
    p.IEPS = q.value(2).toDouble();
    p.ISH = q.value(3).toDouble();
    p.Precio1 = q.value(4).toDouble();
    p.Costo = q.value(5).toDouble();
    p.Proveedor = q.value(6);
    p.ComisionTipo = q.value(7).toInt();
    p.ComisionCant = q.value(8).toDouble();
    p.Monedero = q.value(9).toDouble();
    p.MonederoTipo = q.value(10).toInt();
    p.PorcentajeMonedero = q.value(11).toDouble();
    if (!q.value(12).isNull()) p.Unidad = q.value(12).toString();
    p.costoKit = q.value(13).toDouble();
    p.warehouseStock = q.value(14).toDouble();
    q.finish();
    return p;
}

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

// The total stock of a product: its general stock (0 when not active) plus
// its stock in every warehouse.
double totalStock(db::Database& db, qint64 producto) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(Existencia), 0) FROM tbl_app_productos WHERE Id = :id AND Inactivo = %1) + "
                       "(SELECT COALESCE(SUM(Existencia), 0) FROM tbl_app_existencias WHERE Producto = :id2)")
            .arg(db.dialect().boolean(false)),
        {{QStringLiteral("id"), producto}, {QStringLiteral("id2"), producto}});
    return q.next() ? q.value(0).toDouble() : 0;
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
    : product(db, productSql(db.dialect())),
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
    return totalStock(db_, changed.shown);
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
    if (!special) exAct = ctx_.keepStock ? totalStock(db_, id) : changeStock(id, p, precio < 0 ? q : -q);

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
