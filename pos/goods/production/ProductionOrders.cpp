/*
 * Stores production orders as a header row plus lines that carry the order's number in Saldo. The
 * number is taken first, lines may follow before the header exists, and save writes the header
 * last, which is why abandoning an order looks for that header before deleting lines. Release
 * marks the header and adds the delivered quantities to stock in one transaction. Steps that touch
 * several rows or check before writing run in a transaction, while adding or removing a single
 * line is one statement.
 */
#include "pos/goods/production/ProductionOrders.h"

#include <QSqlQuery>

#include "pos/domain/ProductRows.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {
namespace {

// Each key is both the column name and the bind name, which lets save build its update from this
// map. Id and Liberado are left out on purpose of the update: editing a header must neither
// renumber the order nor undo its release.
QVariantMap headerValues(const ProductionOrder& o) {
    return {{QStringLiteral("FechaInicio"), db::sqlDateTime(o.fechaInicio)},
            {QStringLiteral("FechaFinal"), db::sqlDateTime(o.fechaFinal)},
            {QStringLiteral("FechaRecibido"), db::sqlDateTime(o.fechaRecibido)},
            {QStringLiteral("Lote"), o.lote},
            {QStringLiteral("QuienFabrico"), o.quienFabrico},
            {QStringLiteral("NoCajaFabrico"), o.noCajaFabrico},
            {QStringLiteral("QuienLibero"), o.quienLibero},
            {QStringLiteral("NoCajaLibero"), o.noCajaLibero},
            {QStringLiteral("QuienRecibio"), o.quienRecibio},
            {QStringLiteral("EspecificacionesResguardo"), o.especificacionesResguardo},
            {QStringLiteral("DatosExtras"), o.datosExtras}};
}

QVariantMap byId(qint64 id) { return {{QStringLiteral("id"), id}}; }

}  // namespace

// Runs in a transaction of its own, finished before any line or header is written. Abandoning the
// order later doesn't put the number back, so gaps in the numbering are normal.
qint64 ProductionOrders::takeNumber() {
    return db_.transaction([&] { return db::takeNext(db_, kCounter); });
}

bool ProductionOrders::addLine(qint64 order, qint64 product) {
    const QVariant nombre = domain::ProductRows(db_).name(product);
    // The name is copied into the line, so the order keeps it even if the product is renamed
    // later. A null name stores nothing and gives false.
    if (nombre.isNull()) return false;
    // A fresh line asks for one unit with none delivered, so releasing it unedited would add 0 to
    // stock.
    db_.insert(QStringLiteral("tbl_app_kardexordenesdeproduccion"), {{QStringLiteral("Saldo"), order},
                                                                     {QStringLiteral("Producto"), product},
                                                                     {QStringLiteral("NomProducto"), nombre},
                                                                     {QStringLiteral("Cantidad"), 1.0},
                                                                     {QStringLiteral("Conforme"), 0.0},
                                                                     {QStringLiteral("Inconforme"), 0.0},
                                                                     {QStringLiteral("Entregados"), 0.0}});
    return true;
}

void ProductionOrders::removeLine(qint64 line) {
    db_.exec(QStringLiteral("delete from tbl_app_kardexordenesdeproduccion where Id = :id"), byId(line));
}

QList<ProductionLine> ProductionOrders::lines(qint64 order) const {
    QSqlQuery q = db_.exec(
        QStringLiteral("select Id, Producto, NomProducto, Cantidad, Conforme, Inconforme, Entregados "
                       "from tbl_app_kardexordenesdeproduccion where Saldo = :id order by Id"),
        byId(order));
    QList<ProductionLine> list;
    while (q.next())
        list.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toDouble(),
                     q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble()});
    return list;
}

void ProductionOrders::save(const ProductionOrder& order, bool isNew) {
    QVariantMap values = headerValues(order);
    // The header is a single row, but lines are not touched here; they are already stored under
    // the same number.
    db_.transaction([&] {
        if (isNew) {
            // The Id is written explicitly because lines already refer to it; one assigned by the
            // database would leave them without their header.
            values.insert(QStringLiteral("Id"), order.id);
            values.insert(QStringLiteral("Liberado"), false);
            db_.insert(QStringLiteral("Tbl_App_SaldosOrdenesDeProduccion"), values);
            return;
        }
        QStringList sets;
        // Turns every key into an assignment, for example "Lote = :Lote", so a column added to
        // headerValues reaches the update without further changes.
        for (auto it = values.cbegin(); it != values.cend(); ++it) sets << it.key() + QStringLiteral(" = :") + it.key();
        // Added only after the list of assignments is built; earlier, the key would have become an
        // assignment itself instead of just the condition's value.
        values.insert(QStringLiteral("id"), order.id);
        db_.exec(QStringLiteral("update Tbl_App_SaldosOrdenesDeProduccion set %1 where Id = :id")
                     .arg(sets.join(QStringLiteral(", "))),
                 values);
    });
}

std::optional<ProductionOrder> ProductionOrders::load(qint64 id) const {
    QSqlQuery q = db_.exec(QStringLiteral("select Id, FechaInicio, FechaFinal, FechaRecibido, Lote, QuienFabrico, "
                                          "NoCajaFabrico, QuienLibero, NoCajaLibero, QuienRecibio, "
                                          "EspecificacionesResguardo, DatosExtras, Liberado "
                                          "from Tbl_App_SaldosOrdenesDeProduccion where Id = :id"),
                           byId(id));
    // Also the normal result for a number that was taken but whose order hasn't been saved.
    if (!q.next()) return std::nullopt;
    ProductionOrder o;
    o.id = q.value(0).toLongLong();
    // The columns are read by position, so their order in the select and the indexes here have to
    // change together.
    o.fechaInicio = db::dateTimeOf(q.value(1));
    o.fechaFinal = db::dateTimeOf(q.value(2));
    o.fechaRecibido = db::dateTimeOf(q.value(3));
    o.lote = q.value(4).toString();
    o.quienFabrico = q.value(5).toString();
    o.noCajaFabrico = q.value(6).toString();
    o.quienLibero = q.value(7).toString();
    o.noCajaLibero = q.value(8).toString();
    o.quienRecibio = q.value(9).toString();
    o.especificacionesResguardo = q.value(10).toString();
    o.datosExtras = q.value(11).toString();
    o.liberado = q.value(12).toBool();
    return o;
}

void ProductionOrders::abandon(qint64 order) {
    db_.transaction([&] {
        // A header means the order was saved, and then its lines must stay. With number 57 taken
        // and two lines stored, both are deleted if no header 57 exists; if one does, nothing
        // happens.
        if (db_.scalar(QStringLiteral("select count(*) from Tbl_App_SaldosOrdenesDeProduccion where Id = :id"),
                       byId(order))
                .toLongLong() > 0)
            return;
        db_.exec(QStringLiteral("delete from tbl_app_kardexordenesdeproduccion where Saldo = :id"), byId(order));
    });
}

void ProductionOrders::remove(qint64 order) {
    db_.transaction([&] {
        // Lines go before the header, so at no point do they refer to an order that is already
        // gone.
        db_.exec(QStringLiteral("delete from tbl_app_kardexordenesdeproduccion where Saldo = :id"), byId(order));
        db_.exec(QStringLiteral("delete from Tbl_App_SaldosOrdenesDeProduccion where Id = :id"), byId(order));
    });
}

bool ProductionOrders::release(qint64 order) {
    return db_.transaction([&] {
        // Marking first makes a second release, even from another station, find nothing to do.
        QSqlQuery mark = db_.exec(
            QStringLiteral("update Tbl_App_SaldosOrdenesDeProduccion set Liberado = :si "
                           "where Id = :id and Liberado = :no"),
            {{QStringLiteral("si"), true}, {QStringLiteral("no"), false}, {QStringLiteral("id"), order}});
        // The condition on Liberado makes the count 1 only for an existing order not yet released.
        // A missing or already released one gives 0, and stock is left alone.
        if (mark.numRowsAffected() != 1) return false;
        // Only Entregados reaches stock. A line with Cantidad 10, Conforme 9 and Entregados 8 adds
        // 8. Two lines of the same product each add their own amount.
        for (const ProductionLine& line : lines(order))
            domain::ProductRows(db_).addStock(line.producto, line.entregados);
        return true;
    });
}

QSqlQuery ProductionOrders::list() const {
    return db_.exec(
        QStringLiteral("select Id, Lote, FechaInicio, QuienFabrico from Tbl_App_SaldosOrdenesDeProduccion "
                       "order by Id desc"));
}

// Gathers three data sets for the report: the header, the lines and the materials needed. The
// column names of the first two come straight from the tables through "select *", so renaming a
// column changes what the report receives.
report::ReportData ProductionOrders::printData(qint64 order) const {
    report::ReportData data;
    QSqlQuery header = db_.exec(QStringLiteral("select * from Tbl_App_SaldosOrdenesDeProduccion where Id = :id"),
                                byId(order));
    data.setDataSet(QStringLiteral("DSSaldosOrdenes"), report::DataSet::fromQuery(header));
    QSqlQuery lines = db_.exec(QStringLiteral("select * from tbl_app_kardexordenesdeproduccion where Saldo = :id "
                                              "order by Id"),
                               byId(order));
    data.setDataSet(QStringLiteral("DsProductosOrdenes"), report::DataSet::fromQuery(lines));
    // Totals each material over all lines, using the ordered quantity rather than the delivered
    // one. With 3 units of a product needing 2 of a material and 4 units of another needing 0.5,
    // the total is 6 + 2 = 8. The left joins keep products without materials, which together form
    // one group with a null material and a null total.
    QSqlQuery materials = db_.exec(
        QStringLiteral("select b.Material, m.Nombre as NomMaterial, sum(k.Cantidad * b.Cantidad) as totalnecesitado "
                       "from tbl_app_kardexordenesdeproduccion k "
                       "left join tbl_app_materialesproductos b on b.Producto = k.Producto "
                       "left join Tbl_App_Materiales m on b.Material = m.Id "
                       "where k.Saldo = :id group by b.Material, m.Nombre order by b.Material"),
        byId(order));
    data.setDataSet(QStringLiteral("DSMateriales"), report::DataSet::fromQuery(materials));
    return data;
}

}  // namespace morva::goods
