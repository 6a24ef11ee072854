/*
 * Finds products for an order, proposes lines from a supplier's stock levels, and stores, lists,
 * reads back, deletes and prints orders. An order is one row in Tbl_App_Saldos_OrdenesDeCompra
 * plus its lines in Tbl_App_Kardex_OrdenesDeCompra, tied by Saldo; store and remove change both
 * tables inside one transaction. Product reads share one column list and one row reader, and
 * lineOf turns the result into a line for the capture. For printing, document passes the data sets
 * built by reportData to the layout engine.
 */
#include "pos/goods/purchases/orders/PurchaseOrders.h"

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/SettingsStore.h"
#include "pos/domain/ProductKinds.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/purchases/PurchaseReports.h"
#include "pos/goods/purchases/orders/OrderTexts.h"
#include "reporting/Layout.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::goods {

namespace texts = order_texts;

namespace {

// productOf reads these columns by position, so a change in their order or number must be made in
// both places.
const QString kProductColumns = QStringLiteral(
    "Id, Nombre, CodigoDeBarras, CodigoProveedor, Costo, Existencia, Maximo, UnidadesPaquete, TipoProducto");

// The query must already stand on a row; callers check next() first.
OrderProduct productOf(const QSqlQuery& q) {
    return OrderProduct{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(),   q.value(4).toDouble(), q.value(5).toDouble(),
                        q.value(6).toDouble(),   q.value(7).toDouble(), q.value(8).toInt()};
}

}  // namespace

std::optional<OrderProduct> PurchaseOrders::lookup(const QString& code) const {
    // The code is tried as a barcode, supplier code or extra barcode and yields only an id; the
    // row is then read by product(). The result is empty when either step finds nothing.
    const std::optional<qint64> id = ProductLookup(ctx_.cnn())
                                         .find(code, ProductLookup::Barcode | ProductLookup::SupplierCode |
                                                         ProductLookup::ExtraBarcodes);
    return id ? product(*id) : std::nullopt;
}

std::optional<OrderProduct> PurchaseOrders::product(qint64 id) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select ") + kProductColumns + QStringLiteral(" from tbl_app_productos where Id = :id"),
        {{QStringLiteral("id"), id}});
    if (!q.next()) return std::nullopt;
    return productOf(q);
}

// The id stays 0 because the line has no row yet; the work table assigns one on append. Stock and
// maximum are copied as they are now, and the family name is left empty.
OrderLine PurchaseOrders::lineOf(const OrderProduct& p, double cantidad, double costo) {
    return OrderLine{0,        cantidad, p.id,         p.codigoDeBarras, p.codigoProveedor,
                     p.nombre, costo,    p.existencia, p.maximo,         {}};
}

QList<OrderLine> PurchaseOrders::suggested(int proveedor) const { return reorder(proveedor, true); }

QList<OrderLine> PurchaseOrders::all(int proveedor) const { return reorder(proveedor, false); }

QList<OrderLine> PurchaseOrders::reorder(int proveedor, bool onlySuggested) const {
    db::Database& db = ctx_.cnn();
    // Kits and services are left out in both modes. The kind constants are put into the text,
    // while the supplier is bound as a parameter.
    QString where = QStringLiteral("Proveedor = :proveedor and TipoProducto <> %1 and TipoProducto <> %2")
                        .arg(domain::product_kind::kKit)
                        .arg(domain::product_kind::kService);
    // A suggested product is active, has fallen to its minimum or below, and has a maximum to fill
    // up to. The boolean literal comes from the dialect because engines write it differently.
    if (onlySuggested)
        where += QStringLiteral(" and Inactivo = ") + db.dialect().boolean(false) +
                 QStringLiteral(" and Existencia <= Minimo and Maximo > 0");
    QSqlQuery q = db.exec(QStringLiteral("select ") + kProductColumns +
                              QStringLiteral(" from tbl_app_productos where ") + where + QStringLiteral(" order by Id"),
                          {{QStringLiteral("proveedor"), proveedor}});
    QList<OrderLine> lines;
    while (q.next()) {
        const OrderProduct p = productOf(q);
        // The quantity fills stock up to the maximum: maximum 10 and stock 3 gives 7. It is not
        // clamped, so without the suggested filter a stock of 12 gives -2.
        lines << lineOf(p, p.maximo - p.existencia, p.costo);
    }
    return lines;
}

qint64 PurchaseOrders::store(const OrderHeader& h, const QList<OrderLine>& lines) {
    db::Database& db = ctx_.cnn();
    // All amounts are checked before the transaction opens, so an order that is too large throws
    // with nothing written.
    double total = 0;
    for (const OrderLine& line : lines) {
        total += line.importe();
        if (!allStorable({line.cantidad, line.costo, line.importe()})) throw db::OutOfRange(texts::kTotalNoValido);
    }
    // The sum needs its own check, since lines that each fit can still add up to too much. Extra
    // costs go to their own column and are not part of Total.
    if (!allStorable({total, h.costosExtras})) throw db::OutOfRange(texts::kTotalNoValido);
    return db.transaction([&] {
        // The header goes in first because its new id is the Saldo of every line. Total is rounded
        // once, after summing: three lines of 1 at 0.33333 store 1.0000, while each line's cost is
        // stored as 0.3333. Cliente holds the supplier's id and Tipo the supplier's name, and
        // texts are cut to 255 characters.
        const qint64 orden = db.insertReturningId(QStringLiteral("Tbl_App_Saldos_OrdenesDeCompra"),
                                                  {{QStringLiteral("Total"), r4(total)},
                                                   {QStringLiteral("Fecha"), db::sqlDateTime(ctx_.clock().now())},
                                                   {QStringLiteral("Cliente"), h.proveedor},
                                                   {QStringLiteral("Tipo"), h.proveedorNombre.left(255)},
                                                   {QStringLiteral("FechaPedido"), db::sqlDateTime(h.fechaPedido)},
                                                   {QStringLiteral("FechaEntrega"), db::sqlDateTime(h.fechaEntrega)},
                                                   {QStringLiteral("TerminosEntrega"), h.terminosEntrega.left(255)},
                                                   {QStringLiteral("TerminosPago"), h.terminosPago.left(255)},
                                                   {QStringLiteral("LugarEntrega"), h.lugarEntrega.left(255)},
                                                   {QStringLiteral("CostosExtras"), r4(h.costosExtras)},
                                                   {QStringLiteral("Credito"), false}});
        for (const OrderLine& line : lines)
            db.insert(QStringLiteral("Tbl_App_Kardex_OrdenesDeCompra"),
                      {{QStringLiteral("Saldo"), orden},
                       {QStringLiteral("Cantidad"), line.cantidad},
                       {QStringLiteral("CodigoInterno"), line.codigoInterno},
                       {QStringLiteral("CodigoDeBarras"), line.codigoDeBarras.left(255)},
                       {QStringLiteral("CodigoDeProveedor"), line.codigoDeProveedor.left(255)},
                       {QStringLiteral("Nombre"), line.nombre.left(255)},
                       {QStringLiteral("Costo"), r4(line.costo)}});
        return orden;
    });
}

QList<StoredOrder> PurchaseOrders::list() const {
    // Newest order first. The supplier's name is the one saved with the order, so no join is
    // needed and a later rename does not show here.
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select Id, Fecha, Tipo from Tbl_App_Saldos_OrdenesDeCompra order by Id desc"));
    QList<StoredOrder> rows;
    while (q.next()) rows << StoredOrder{q.value(0).toLongLong(), db::dateTimeOf(q.value(1)), q.value(2).toString()};
    return rows;
}

QList<OrderLine> PurchaseOrders::lines(qint64 orden) const {
    // Left joins keep lines whose product or family no longer exists; their family name is then
    // empty. Code, name and cost come from the order itself, but the family is the product's
    // current one.
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select k.Id, k.Cantidad, k.CodigoInterno, k.CodigoDeBarras, k.CodigoDeProveedor, k.Nombre, "
                       "k.Costo, f.Nombre from Tbl_App_Kardex_OrdenesDeCompra k left join tbl_app_productos p on "
                       "k.CodigoInterno = p.Id left join Tbl_App_Familias f on p.Familia = f.Id where k.Saldo = :orden "
                       "order by k.Id"),
        {{QStringLiteral("orden"), orden}});
    QList<OrderLine> rows;
    while (q.next())
        rows << OrderLine{q.value(0).toLongLong(),
                          q.value(1).toDouble(),
                          q.value(2).toLongLong(),
                          q.value(3).toString(),
                          q.value(4).toString(),
                          q.value(5).toString(),
                          q.value(6).toDouble(),
                          {},
                          {},
                          q.value(7).toString()};
    return rows;
}

std::optional<OrderHeader> PurchaseOrders::header(qint64 orden) const {
    // Cliente and Tipo come back as the supplier's id and name, mirroring store. An unknown order
    // gives an empty result.
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral("select Cliente, Tipo, FechaPedido, FechaEntrega, TerminosEntrega, "
                                                 "TerminosPago, LugarEntrega, CostosExtras from "
                                                 "Tbl_App_Saldos_OrdenesDeCompra where Id = :orden"),
                                  {{QStringLiteral("orden"), orden}});
    if (!q.next()) return std::nullopt;
    return OrderHeader{q.value(0).toInt(),         q.value(1).toString(), db::dateTimeOf(q.value(2)),
                       db::dateTimeOf(q.value(3)), q.value(4).toString(), q.value(5).toString(),
                       q.value(6).toString(),      q.value(7).toDouble()};
}

void PurchaseOrders::remove(qint64 orden) {
    db::Database& db = ctx_.cnn();
    const QVariantMap id{{QStringLiteral("orden"), orden}};
    // Lines are deleted before the header they refer to, and the transaction keeps a failure from
    // leaving a header without its lines.
    db.transaction([&] {
        db.exec(QStringLiteral("delete from Tbl_App_Kardex_OrdenesDeCompra where Saldo = :orden"), id);
        db.exec(QStringLiteral("delete from Tbl_App_Saldos_OrdenesDeCompra where Id = :orden"), id);
    });
}

report::ReportData PurchaseOrders::latestReportData() const {
    // The latest order is the one with the highest Id. With no orders MAX is null, and COALESCE
    // turns it into 0.
    return reportData(ctx_.cnn()
                          .scalar(QStringLiteral("select COALESCE(MAX(Id), 0) from Tbl_App_Saldos_OrdenesDeCompra"))
                          .toLongLong());
}

report::ReportData PurchaseOrders::reportData(qint64 orden) const {
    db::Database& db = ctx_.cnn();
    const QVariantMap id{{QStringLiteral("orden"), orden}};
    // The left join keeps the order printable after its supplier is deleted. Contact details are
    // the supplier's current ones, not a copy from when the order was stored.
    QSqlQuery saldos = db.exec(
        QStringLiteral(
            "select s.*, p.Nombre, p.Telefono, p.Correo, p.Direccion, p.Ciudad, p.Estado, p.Contacto_Nombre, "
            "p.Contacto_Telefono, p.Contacto_Celular, p.Dias_Credito from Tbl_App_Saldos_OrdenesDeCompra s "
            "left join tbl_app_proveedores p on s.Cliente = p.Id where s.Id = :orden"),
        id);
    // Each result is read before the next query: the server engine's driver drops unread ones.
    report::ReportData data;
    data.setDataSet(QStringLiteral("DSSaldos"), report::DataSet::fromQuery(saldos));
    // k.* already brings a Nombre column, so the family's name needs the alias FamiliaNom to stay
    // distinct.
    QSqlQuery kardex = db.exec(
        QStringLiteral("select k.*, f.Nombre as FamiliaNom, p.Descripcion as InfoExtra from "
                       "Tbl_App_Kardex_OrdenesDeCompra k left join tbl_app_productos p on k.CodigoInterno = p.Id "
                       "left join Tbl_App_Familias f on p.Familia = f.Id where k.Saldo = :orden order by k.Id"),
        id);
    data.setDataSet(QStringLiteral("DSKardex"), report::DataSet::fromQuery(kardex));
    data.setDataSet(QStringLiteral("Fdatos"), core::companyData(db));
    return data;
}

report::Document PurchaseOrders::document(qint64 orden) const {
    // The same locator supplies the template and the company folder handed to the layout, so both
    // belong to the same company.
    const report::TemplateLocator locator = companyTemplates(ctx_);
    return report::layoutReport(locator.load(kTemplate), reportData(orden), locator.companyFolder());
}

}  // namespace morva::goods
