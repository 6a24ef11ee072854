/*
 * Serves the product catalogue in tbl_app_productos: descriptive lookups by Id, the sales pad's
 * list, stock figures and a few shared writes. Stock lives in two places, the product's own
 * Existencia for the main store and tbl_app_existencias for the warehouses; the totals add them,
 * while the stock writes touch the main store alone. Stock figures read without a lock reuse a
 * statement through repeat() and reset it after each read. The hold and held methods lock the row
 * instead, and make sense inside the caller's transaction.
 */
#include "pos/domain/ProductRows.h"

namespace morva::domain {
namespace {

QVariantMap byId(qint64 id) { return {{QStringLiteral("id"), id}}; }

// The first column of the first row, 0 without a row; the statement is reset
// so that it holds no read open.
double firstNumber(QSqlQuery& q) {
    // A NULL value also converts to 0, so callers cannot tell it from a missing row.
    const double value = q.next() ? q.value(0).toDouble() : 0;
    q.finish();
    return value;
}

}  // namespace

QString ProductRows::sql(Sql which, const db::Dialect& d) {
    switch (which) {
    case Sql::Name:
        return QStringLiteral("SELECT Nombre FROM tbl_app_productos WHERE Id = :id");
    // The LEFT JOIN keeps a product whose unit is missing; its unit then reads as an empty string,
    // and only a missing product gives no row.
    case Sql::NameAndUnit:
        return QStringLiteral(
            "SELECT a.Nombre, b.Unidad FROM tbl_app_productos a LEFT JOIN tbl_app_unidades b ON a.Unidad = b.Id "
            "WHERE a.Id = :id");
    // The inner join gives no row when the family is missing, which familyName() turns into an
    // empty string.
    case Sql::FamilyName:
        return QStringLiteral(
            "SELECT f.Nombre FROM tbl_app_productos p JOIN tbl_app_familias f ON p.Familia = f.Id WHERE p.Id = :id");
    case Sql::Cost:
        return QStringLiteral("SELECT Costo FROM tbl_app_productos WHERE Id = :id");
    case Sql::Barcode:
        return QStringLiteral("SELECT CodigoDeBarras FROM tbl_app_productos WHERE Id = :id");
    case Sql::Exists:
        return QStringLiteral("SELECT COUNT(*) FROM tbl_app_productos WHERE Id = :id");
    case Sql::AnyOfFamily:
        return QStringLiteral("SELECT Id FROM tbl_app_productos WHERE Familia = :familia") + d.limit(1);
    // Kind 4 is product_kind::kInput. A NULL TipoProducto is left out too, because NULL <> 4 is
    // not true in SQL.
    case Sql::OnPad:
        return QStringLiteral(
            "SELECT Id, Nombre, CodigoDeBarras FROM tbl_app_productos WHERE Familia = :familia AND TipoProducto <> 4 "
            "ORDER BY Nombre");
    case Sql::Stock:
        return QStringLiteral("SELECT Existencia FROM tbl_app_productos WHERE Id = :id");
    case Sql::HeldStock:
        return QStringLiteral("SELECT Existencia FROM tbl_app_productos WHERE Id = :id") + d.forUpdate();
    // COALESCE wraps each whole subquery, so a missing product or one without warehouse rows adds
    // 0 instead of making the sum NULL. With 5 in the main store and 3 and 2 in warehouses the
    // result is 10.
    case Sql::TotalStock:
        return QStringLiteral(
            "SELECT COALESCE((SELECT Existencia FROM tbl_app_productos WHERE Id = :id), 0) + "
            "COALESCE((SELECT SUM(Existencia) FROM tbl_app_existencias WHERE Producto = :id2), 0)");
    // An inactive product matches no row in the first subquery, whose empty SUM becomes 0; its
    // warehouses still count. Main store 5 and warehouses 3 and 2 give 10 when active, 5 when
    // inactive.
    case Sql::ActiveTotalStock:
        return QStringLiteral(
                   "SELECT (SELECT COALESCE(SUM(Existencia), 0) FROM tbl_app_productos WHERE Id = :id AND Inactivo = "
                   "%1) "
                   "+ (SELECT COALESCE(SUM(Existencia), 0) FROM tbl_app_existencias WHERE Producto = :id2)")
            .arg(d.boolean(false));
    // The database does the addition, so simultaneous sales add up instead of overwriting each
    // other: 10 with -3 and then -2 ends at 5. A NULL Existencia stays NULL.
    case Sql::AddStock:
        return QStringLiteral("UPDATE tbl_app_productos SET Existencia = Existencia + :cantidad WHERE Id = :id");
    // No WHERE: this hits the whole catalogue. Warehouse stock stays as it is.
    case Sql::ClearStock:
        return QStringLiteral("UPDATE tbl_app_productos SET Existencia = 0");
    case Sql::Hold:
        return QStringLiteral("SELECT Id FROM tbl_app_productos WHERE Id = :id") + d.forUpdate();
    case Sql::SetCost:
        return QStringLiteral("UPDATE tbl_app_productos SET Costo = :costo WHERE Id = :id");
    case Sql::HeldSealed:
        return QStringLiteral("SELECT Sellado FROM tbl_app_productos WHERE Id = :id") + d.forUpdate();
    case Sql::Seal:
        return QStringLiteral("UPDATE tbl_app_productos SET Sellado = :sellado WHERE Id = :id");
    case Sql::Remove:
        return QStringLiteral("DELETE FROM tbl_app_productos WHERE Id = :id");
    case Sql::Count:
        break;
    }
    return {};
}

QVariant ProductRows::name(qint64 id) const { return sql_.scalar(Sql::Name, byId(id)); }

// Only a null name is replaced; an empty one is returned as it stands.
QString ProductRows::nameOr(qint64 id, const QString& gone) const {
    const QVariant found = name(id);
    return found.isNull() ? gone : found.toString();
}

std::optional<std::pair<QString, QString>> ProductRows::nameAndUnit(qint64 id) const {
    QSqlQuery q = sql_.exec(Sql::NameAndUnit, byId(id));
    if (!q.next()) return std::nullopt;
    return std::make_pair(q.value(0).toString(), q.value(1).toString());
}

QString ProductRows::familyName(qint64 id) const { return sql_.scalar(Sql::FamilyName, byId(id)).toString(); }

// An unknown product also costs 0 here; use exists() where the difference matters.
double ProductRows::cost(qint64 id) const { return sql_.scalar(Sql::Cost, byId(id)).toDouble(); }

QString ProductRows::barcode(qint64 id) const { return sql_.scalar(Sql::Barcode, byId(id)).toString(); }

bool ProductRows::exists(qint64 id) const { return sql_.scalar(Sql::Exists, byId(id)).toLongLong() > 0; }

bool ProductRows::anyOfFamily(qint64 familia) const {
    return !sql_.scalar(Sql::AnyOfFamily, {{QStringLiteral("familia"), familia}}).isNull();
}

QList<PadProduct> ProductRows::onPad(int familia) const {
    QSqlQuery q = sql_.exec(Sql::OnPad, {{QStringLiteral("familia"), familia}});
    QList<PadProduct> products;
    while (q.next()) products.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return products;
}

// repeat() gives back a statement that sql_ keeps, hence the reset in firstNumber() and the
// missing const on this method and the two totals.
double ProductRows::stock(qint64 id) { return firstNumber(sql_.repeat(Sql::Stock, byId(id))); }

double ProductRows::heldStock(qint64 id) const { return sql_.scalar(Sql::HeldStock, byId(id)).toDouble(); }

double ProductRows::totalStock(qint64 id) {
    // Both placeholders stand for the same product: :id for the main store, :id2 for the
    // warehouses.
    return firstNumber(sql_.repeat(Sql::TotalStock, {{QStringLiteral("id"), id}, {QStringLiteral("id2"), id}}));
}

double ProductRows::activeTotalStock(qint64 id) {
    return firstNumber(sql_.repeat(Sql::ActiveTotalStock, {{QStringLiteral("id"), id}, {QStringLiteral("id2"), id}}));
}

void ProductRows::addStock(qint64 id, double quantity) {
    sql_.exec(Sql::AddStock, {{QStringLiteral("cantidad"), quantity}, {QStringLiteral("id"), id}});
}

void ProductRows::clearStock() { sql_.exec(Sql::ClearStock); }

// Run for the row lock; the Id it selects is ignored.
void ProductRows::hold(qint64 id) { sql_.exec(Sql::Hold, byId(id)); }

void ProductRows::setCost(qint64 id, double costo) {
    sql_.exec(Sql::SetCost, {{QStringLiteral("costo"), costo}, {QStringLiteral("id"), id}});
}

// Locking while reading lets a caller check the seal and then call seal() in the same transaction
// without another one slipping in between.
bool ProductRows::heldSealed(qint64 id) const { return sql_.scalar(Sql::HeldSealed, byId(id)).toBool(); }

void ProductRows::seal(qint64 id) {
    sql_.exec(Sql::Seal, {{QStringLiteral("sellado"), true}, {QStringLiteral("id"), id}});
}

// Deletes the product's row alone; rows in tbl_app_existencias that refer to it are not addressed
// here.
void ProductRows::remove(qint64 id) { sql_.exec(Sql::Remove, byId(id)); }

}  // namespace morva::domain
