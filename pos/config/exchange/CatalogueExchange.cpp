/*
 * Writes products, kits and daily sales totals to exchange files, and merges product and kit lines
 * back into the database. A merge goes over its lines twice: the first pass only converts the
 * typed values, so one that does not read stops it before anything is written, and the second
 * converts them again and stores them. Products are merged by Id, each in its own transaction,
 * with families and suppliers found or made by name. Kits are replaced as a whole in a single
 * transaction.
 */
#include "pos/config/exchange/CatalogueExchange.h"

#include <QDir>
#include <QSqlQuery>
#include <stdexcept>

#include "common/Decimal.h"
#include "pos/config/exchange/ExchangeTexts.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ProductRows.h"
#include "schema/ColumnTypes.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"

namespace morva::config {
namespace {

using db::ColumnType;

// The columns a merge takes from a product record, beside Id.
const QStringList kMergedTexts = {"Nombre", "Descripcion", "CodigoDeBarras"};
// These lists drive both the first check and the update, so a column added here takes part in both
// and needs a default in productDefaults(). Existencia is in none of them: a merge takes no stock
// from the file.
const QStringList kMergedNumbers = {"Costo", "Precio1", "Precio2", "Precio3", "Precio4", "Precio5"};
const QStringList kMergedIntegers = {"Categoria", "TipoProducto", "Unidad", "TiempoResurtido"};
const QStringList kMergedBooleans = {"Fraccional", "Grabable", "Pesado"};

// Defaults are kept as text, in the forms the converters below accept, and are built once on the
// first call. "False" for Fraccional and "0" for Grabable mean the same to boolean().
const ExchangeRecord& productDefaults() {
    static const ExchangeRecord defaults = [] {
        ExchangeRecord d;
        for (const char* name : {"Id", "Nombre", "Descripcion", "CodigoDeBarras"}) d.insert(name, QString());
        for (const char* name : {"Costo", "Precio1", "Precio2", "Precio3", "Precio4", "Precio5", "Proveedor",
                                 "Existencia", "Familia", "Minimo", "Maximo", "Categoria", "TiempoResurtido",
                                 "Grabable", "Pesado", "PorMFamilia", "MosVenGraFamilia"})
            d.insert(name, QStringLiteral("0"));
        d.insert("Fraccional", QStringLiteral("False"));
        d.insert("TipoProducto", QStringLiteral("1"));
        d.insert("Unidad", QStringLiteral("1"));
        d.insert("NomFamilia", QStringLiteral("Familia1"));
        d.insert("NomProveedor", QStringLiteral("Proveedor1"));
        d.insert("PorFamilia", QStringLiteral("10"));
        return d;
    }();
    return defaults;
}

// A number a column holds: finite, at most 15 whole digits.
double number(const QString& text) {
    // Text that does not parse and a value out of range give the same message. Negative numbers
    // pass, because the sign is left open.
    double value = 0;
    if (!parseNumber(text.toStdString(), value) || !storable(value, Sign::Any))
        throw std::runtime_error(texts::kNoEsNumero.arg(text).toStdString());
    return value;
}

// A whole number an integer column holds.
int integer(const QString& text) {
    // toInt() takes whole numbers in the range of int: "12" reads, while "12.5" and "12.0" are
    // refused.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) throw std::runtime_error(texts::kNoEsNumero.arg(text).toStdString());
    return value;
}

// Accepts "True" and "False" in any case, and "1" and "0"; other text throws and is not taken as
// false. The result has the form the engine stores: 1 or 0 for SQLite, a boolean otherwise.
QVariant boolean(const QString& text, db::Engine engine) {
    bool value = false;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")) value = true;
    else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0 && text != QLatin1String("0"))
        throw std::runtime_error(texts::kNoEsBooleano.arg(text).toStdString());
    return engine == db::Engine::SQLite ? QVariant(value ? 1 : 0) : QVariant(value);
}

QString path(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

enum class Kind { Number, Integer, Boolean };
using FieldKinds = QHash<QString, Kind>;

// Has to agree with the conversions in applyProduct() and familyId(). A column converted there but
// absent here would pass the first check and then throw with earlier products already stored. That
// is why the limits and the family's fields are added to the merged lists.
const FieldKinds& productKinds() {
    static const FieldKinds kinds = [] {
        FieldKinds k;
        for (const QString& name : kMergedNumbers) k.insert(name, Kind::Number);
        for (const QString& name : kMergedIntegers) k.insert(name, Kind::Integer);
        for (const QString& name : kMergedBooleans) k.insert(name, Kind::Boolean);
        for (const char* name : {"Id", "Minimo", "Maximo", "PorFamilia", "MosVenGraFamilia"})
            k.insert(name, Kind::Integer);
        k.insert("PorMFamilia", Kind::Number);
        return k;
    }();
    return kinds;
}

// The kit file also carries an Id column, but it has no entry here: the rows are inserted again
// without it.
const ExchangeRecord kKitDefaults{{"Producto", "0"}, {"Componente", "0"}, {"Cantidad", "0"}};
const FieldKinds kKitKinds{{"Producto", Kind::Integer}, {"Componente", Kind::Integer}, {"Cantidad", Kind::Number}};

// Reads every typed value of a file before the first record is merged, so
// that a file with a value that does not read changes nothing; the message
// names its line.
void checkValues(const QStringList& lines, const ExchangeRecord& defaults, const FieldKinds& kinds, db::Engine engine) {
    for (int n = 0; n < lines.size(); ++n) {
        const std::optional<std::pair<QString, QString>> field = exchangeField(lines[n], defaults);
        // Text columns have no kind, so they are passed over along with lines that hold no field.
        if (!field || !kinds.contains(field->first)) continue;
        try {
            // The converted values are dropped; what counts here is whether the conversion throws.
            switch (kinds.value(field->first)) {
            case Kind::Number:
                number(field->second);
                break;
            case Kind::Integer:
                integer(field->second);
                break;
            case Kind::Boolean:
                boolean(field->second, engine);
                break;
            }
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(texts::valorEnLinea(QString::fromUtf8(error.what()), n + 1).toStdString());
        }
    }
}

}  // namespace

void CatalogueExchange::writeCatalogue(const QString& folder, const ExchangeProgress& progress) {
    const db::Table& productos = db::Manifest::get().require(u"tbl_app_productos");
    const db::Table& familias = db::Manifest::get().require(u"tbl_app_familias");
    QList<ExchangeColumn> columns;
    QStringList selected;
    // Both lists grow in the same loop, so each column description stays at the position of its
    // value in the query. Columns come from the manifest, so one added to the products table is
    // exported without a change here.
    for (const db::Column& column : productos.columns) {
        columns << ExchangeColumn{column.name, column.type};
        selected << QStringLiteral("A.") + db::identifier(column.name);
    }
    // These five follow the order of the fixed part of the select below; a change to one has to be
    // made in the other. The family's types are read from its own table.
    columns << ExchangeColumn{QStringLiteral("NomFamilia"), ColumnType::Text}
            << ExchangeColumn{QStringLiteral("NomProveedor"), ColumnType::Text}
            << ExchangeColumn{QStringLiteral("PorFamilia"), familias.column(u"Porcentaje")->type}
            << ExchangeColumn{QStringLiteral("PorMFamilia"), familias.column(u"PorcentajeMonedero")->type}
            << ExchangeColumn{QStringLiteral("MosVenGraFamilia"), familias.column(u"MostrarVenGra")->type};
    // Left joins keep a product whose family or supplier does not exist; its joined columns are
    // then null.
    QSqlQuery products = db_.exec(
        QStringLiteral("select %1, F.Nombre, P.Nombre, F.Porcentaje, F.PorcentajeMonedero, F.MostrarVenGra "
                       "from tbl_app_productos A left join tbl_app_familias F on F.Id = A.Familia "
                       "left join tbl_app_proveedores P on P.Id = A.Proveedor order by A.Id")
            .arg(selected.join(QStringLiteral(", "))));
    EscribirArchivoIntercambio(products, columns, path(folder, kProductosFile), progress);

    const db::Table& componentes = db::Manifest::get().require(u"tbl_app_componentes");
    QList<ExchangeColumn> kitColumns;
    for (const char* name : {"Id", "Producto", "Componente", "Cantidad"})
        kitColumns << ExchangeColumn{QString::fromLatin1(name), componentes.column(QString::fromLatin1(name))->type};
    QSqlQuery kits = db_.exec(
        QStringLiteral("select Id, Producto, Componente, Cantidad from tbl_app_componentes order by Id"));
    EscribirArchivoIntercambio(kits, kitColumns, path(folder, kProductosCompFile), progress);
}

void CatalogueExchange::writeDailySales(const QString& folder, const ExchangeProgress& progress) {
    const db::Dialect& d = db_.dialect();
    const QString year = d.datePart(db::DatePart::Year, QStringLiteral("Fecha"));
    const QString month = d.datePart(db::DatePart::Month, QStringLiteral("Fecha"));
    const QString day = d.datePart(db::DatePart::Day, QStringLiteral("Fecha"));
    // No date filter is set, so the file holds a total for each day with sales. Two sales of 100
    // and 50 on one day give one row with 150 and that day's year, month and day.
    QSqlQuery totals = db_.exec(QStringLiteral("select sum(Total), %1, %2, %3 from tbl_app_saldos "
                                               "group by %1, %2, %3 order by %1, %2, %3")
                                    .arg(year, month, day));
    EscribirArchivoIntercambio(totals,
                               {{QStringLiteral("totalventas"), ColumnType::Currency},
                                {QStringLiteral("ano"), ColumnType::Long},
                                {QStringLiteral("mes"), ColumnType::Long},
                                {QStringLiteral("dia"), ColumnType::Long}},
                               path(folder, kVentasFile), progress);
}

void CatalogueExchange::mergeProducts(const QStringList& lines, const ExchangeProgress& progress) {
    // Checking does not make the whole merge one transaction: if a later product fails while being
    // stored, those before it stay. A repeated merge finds them by Id and updates them.
    checkValues(lines, productDefaults(), productKinds(), db_.engine());
    readExchangeRecords(
        lines, productDefaults(), [this](const ExchangeRecord& record) { applyProduct(record); }, progress);
}

// Finds the family by name or makes it. The percentages and the display setting of the record are
// used just for a new family; one that exists keeps its own.
int CatalogueExchange::familyId(const ExchangeRecord& record) {
    const QString& name = record[QStringLiteral("NomFamilia")];
    // Inside the product's transaction: a family of that name made meanwhile at another station is found.
    db::lockKey(db_, QStringLiteral("tbl_app_familias ") + name.toCaseFolded());
    const db::BoundCondition named = db_.dialect().equalsCi(QStringLiteral("Nombre"), QStringLiteral("nombre"), name);
    // If several families share the name, the order makes the lowest Id win each time.
    const QVariant found = db_.scalar(
        QStringLiteral("select Id from tbl_app_familias where %1 order by Id").arg(named.sql), named.params);
    if (!found.isNull()) return found.toInt();
    return int(db_.insertReturningId(QStringLiteral("tbl_app_familias"),
                                     {{"Nombre", name},
                                      {"Porcentaje", integer(record[QStringLiteral("PorFamilia")])},
                                      {"PorcentajeMonedero", number(record[QStringLiteral("PorMFamilia")])},
                                      {"MostrarVenGra", integer(record[QStringLiteral("MosVenGraFamilia")])}}));
}

int CatalogueExchange::supplierId(const QString& name) {
    // The folded name matches the comparison below, which ignores case: "Norte" and "NORTE" take
    // the same lock. The table name in front keeps it apart from a family with that name.
    db::lockKey(db_, QStringLiteral("tbl_app_proveedores ") + name.toCaseFolded());
    const db::BoundCondition named = db_.dialect().equalsCi(QStringLiteral("Nombre"), QStringLiteral("nombre"), name);
    const QVariant found = db_.scalar(
        QStringLiteral("select Id from tbl_app_proveedores where %1 order by Id").arg(named.sql), named.params);
    if (!found.isNull()) return found.toInt();
    return int(db_.insertReturningId(QStringLiteral("tbl_app_proveedores"), {{"Nombre", name}}));
}

void CatalogueExchange::applyProduct(const ExchangeRecord& record) {
    const QString& id = record[QStringLiteral("Id")];
    bool refused = false;
    db_.transaction([&] {
        // Reset at the start of the body, so that a refusal from an earlier run of it cannot carry
        // over if the transaction repeats.
        refused = false;
        QVariantMap values;
        values.insert("Familia", familyId(record));
        values.insert("Proveedor", supplierId(record[QStringLiteral("NomProveedor")]));
        for (const QString& name : kMergedTexts) values.insert(name, record[name]);
        for (const QString& name : kMergedNumbers) values.insert(name, number(record[name]));
        for (const QString& name : kMergedIntegers) values.insert(name, integer(record[name]));
        for (const QString& name : kMergedBooleans) values.insert(name, boolean(record[name], db_.engine()));
        const qint64 key = integer(id);
        if (domain::ProductRows(db_).exists(key)) {
            // The assignments are built before the key joins the values, so Id is used in the
            // where clause and is not itself set. Each part has the form "Costo = :Costo".
            QStringList assignments;
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                assignments << QStringLiteral("%1 = :%1").arg(it.key());
            values.insert("id", key);
            db_.exec(QStringLiteral("update tbl_app_productos set %1 where Id = :id")
                         .arg(assignments.join(QStringLiteral(", "))),
                     values);
            // Leaves only the transaction body, not applyProduct(). An existing product keeps its
            // stock and its Minimo and Maximo.
            return;
        }
        // From here on the product is new: the limits come from the file, and the stock starts at
        // zero whatever the file says.
        values.insert("Id", key);
        values.insert("Minimo", integer(record[QStringLiteral("Minimo")]));
        values.insert("Maximo", integer(record[QStringLiteral("Maximo")]));
        values.insert("Existencia", 0.0);
        // The savepoint limits a refused insert to itself. The transaction stays usable, and a
        // family or supplier made above for this product is still stored.
        db_.exec(QStringLiteral("savepoint producto"));
        try {
            db_.insert(QStringLiteral("tbl_app_productos"), values);
            db_.exec(QStringLiteral("release savepoint producto"));
        } catch (const db::DbError& error) {
            // A retryable error says nothing against the product, so it leaves the whole
            // transaction and is not reported as a refusal.
            if (error.retryable()) throw;
            db_.exec(QStringLiteral("rollback to savepoint producto"));
            // Rolling back to a savepoint does not remove it, so it is released as well.
            db_.exec(QStringLiteral("release savepoint producto"));
            refused = true;
        }
    });
    // Shown after the transaction has ended, so its locks are not held while the message waits for
    // the user. The merge then goes on with the next product.
    if (refused) messages_.show(texts::kErrorCargaProducto.arg(id), core::MessageKind::Error);
}

void CatalogueExchange::mergeComponents(const QStringList& lines, const ExchangeProgress& progress) {
    // Without this return an empty file would delete the existing kits and put nothing in their
    // place.
    if (lines.isEmpty()) return;
    checkValues(lines, kKitDefaults, kKitKinds, db_.engine());
    // Deletion and inserts share one transaction, so an error in any record brings the old kits
    // back. Unlike a product, a single refused kit row stops the whole merge.
    db_.transaction([&] {
        db_.exec(QStringLiteral("delete from tbl_app_componentes"));
        readExchangeRecords(
            lines, kKitDefaults,
            [this](const ExchangeRecord& record) {
                db_.insert(QStringLiteral("tbl_app_componentes"),
                           {{"Producto", integer(record[QStringLiteral("Producto")])},
                            {"Componente", integer(record[QStringLiteral("Componente")])},
                            {"Cantidad", number(record[QStringLiteral("Cantidad")])}});
            },
            progress);
    });
}

}  // namespace morva::config
