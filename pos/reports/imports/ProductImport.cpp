/*
 * Turns sheet records into product rows, adding new ones or changing those found. run() first
 * settles the fallback supplier, the fallback family and the next free Id for the chosen mode,
 * then take() sends each record to add() or update(). Both build a map of column to value through
 * shared helpers, and suppliers, families and units named in a cell are resolved on the way, with
 * missing suppliers and families created. The counter is written after the last record, because it
 * is derived from the rows in the table.
 */
#include "pos/reports/imports/ProductImport.h"

#include <optional>

#include "common/Decimal.h"
#include "pos/reports/imports/SheetCells.h"
#include "schema/Counters.h"
#include "schema/ProductBulkWrite.h"

namespace morva::reports {

namespace {

const QString kProducts = QStringLiteral("tbl_app_productos");
const QString kDefaultUnit = QStringLiteral("H87");

// The match is exact after trimming: " F " gives 2, while "f", an empty cell or an unknown letter
// falls back to 1.
int productKind(const QVariant& cell) {
    static const QHash<QString, int> kinds = {{"U", 1}, {"F", 2}, {"C", 3}, {"I", 4}};
    return kinds.value(cellText(cell).trimmed(), 1);
}

// Holds the state of a single run: the Ids handed out, the fallbacks and the count of added rows.
// Database and input are kept by reference, so both must outlive the object.
class ProductImport {
public:
    ProductImport(db::Database& db, const ImportInput& input) : db_(db), input_(input), statements_(db) {}

    int run() {
        // DeleteAll starts from empty product, family and supplier tables. The other modes keep
        // what is there and continue the numbering.
        if (input_.mode == ImportMode::DeleteAll) {
            db::emptyProducts(db_);
            for (const char* table : {"tbl_app_familias", "tbl_app_proveedores"})
                db_.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            // Comes after the deletes, which would otherwise wipe the new default row. With a
            // supplier column the fallback is not needed, since add() then takes the supplier from
            // the record, so no "Proveedor 1" is created and 0 stands in.
            currentSupplier_ = chosen("txtproveedor") ? 0 : addRow("tbl_app_proveedores", {{"Nombre", "Proveedor 1"}});
            currentFamily_ = chosen("txtfamilia")
                                 ? 0
                                 : addRow("tbl_app_familias", {{"Nombre", "Familia 1"}, {"Porcentaje", 50}});
            nextId_ = 1;
        } else {
            // Products added without a supplier or family column go to the lowest existing Id of
            // each table.
            currentSupplier_ = firstId("tbl_app_proveedores");
            currentFamily_ = firstId("tbl_app_familias");
            nextId_ = db::takeNext(db_, QStringLiteral("Productos")) + 1;
        }
        forEachRecord(input_, [this](const RecordCells& record) { take(record); });
        // Must follow the loop: Ids taken from the sheet can lie far above nextId_, and the
        // maximum is read from the stored rows.
        setCounter(db_);
        return added_;
    }

    // The counter follows the highest product Id, after an import that stopped at a row too.
    static void setCounter(db::Database& db) {
        // With 120 as the highest Id the counter becomes 121. On an empty table MAX gives NULL,
        // which COALESCE turns into 0, so the counter becomes 1.
        db.exec(QStringLiteral(
            "UPDATE tbl_app_consecutivos SET Productos = (SELECT COALESCE(MAX(Id), 0) + 1 FROM tbl_app_productos)"));
    }

private:
    bool chosen(const QString& list) const { return input_.choice.contains(list); }

    void take(const RecordCells& record) {
        // A record without a product name is skipped in all modes, Update included, before it can
        // use up an Id.
        if (cellBlank(record["TxtProducto"])) return;
        if (input_.mode != ImportMode::Update) {
            // The sheet's own Ids are used for new rows just in DeleteAll, where no old product
            // can hold the same Id. In the other adding modes an Id column is ignored and nextId_
            // numbers the rows.
            const bool byIdCell = input_.mode == ImportMode::DeleteAll && record.chosen("TxtId");
            add(record, byIdCell ? cellId(record["TxtId"]) : nextId_++);
            return;
        }
        // In Update mode an Id column takes precedence over the barcode as the key. A record whose
        // key cell is blank is skipped, neither updated nor added.
        const bool byId = record.chosen("TxtId");
        const QVariant key = record[byId ? "TxtId" : "txtcodigobarras"];
        if (cellBlank(key)) return;
        const QVariant codigo = byId ? QVariant(cellId(key)) : QVariant(cellText(key));
        const db::BoundCondition match = byId ? db::BoundCondition{QStringLiteral("Id = :codigo"), {{"codigo", codigo}}}
                                              : db_.dialect().equalsCi(QStringLiteral("CodigoDeBarras"),
                                                                       QStringLiteral("codigo"), codigo.toString());
        // Several products may share a barcode; the ordering puts the lowest Id first, and that
        // product is the one updated.
        const QVariant found = statements_.first(
            QStringLiteral("SELECT Id FROM tbl_app_productos WHERE %1 ORDER BY Id").arg(match.sql), match.params);
        // An unmatched record becomes a new product. Keyed by Id it keeps the Id from the sheet,
        // so a later import finds it again; keyed by barcode it takes the next number.
        if (!found.isNull()) update(record, found);
        else add(record, byId ? codigo.toLongLong() : nextId_++);
    }

    // Writes a full row, with defaults where the sheet has no column: 5 for Minimo, 10 for Maximo.
    // Without a tax column, Grabable is false for a product added in Update mode and true
    // otherwise.
    void add(const RecordCells& record, qint64 id) {
        const bool update = input_.mode == ImportMode::Update;
        QVariantMap row = {{"Id", id},
                           {"Nombre", cellText(record["TxtProducto"]).left(250)},
                           {"Costo", r4(cellNumber(record["TxtCosto"]))},
                           {"Existencia", cellNumber(record["txtexistencia"])},
                           {"Minimo", record.chosen("TxtMinimo") ? cellWhole(record["TxtMinimo"]) : 5},
                           {"Maximo", record.chosen("txtmaximo") ? cellWhole(record["txtmaximo"]) : 10},
                           {"Grabable", record.chosen("TxtGravable") ? taxable(record) : !update},
                           {"TipoProducto", productKind(record["TxtTipo"])},
                           {"UnidadSAT", satUnit(record)},
                           {"Fraccional", false},
                           {"Unidad", 1}};
        // Outside Update mode Precio1 is written whether or not its column was chosen, which is
        // why setPrices() gets just the other four lists. In Update mode all five go through
        // setPrices(), so a blank price cell leaves its column out of the insert.
        if (!update) row.insert("Precio1", cellNumber(record["txtprecio"]));
        setPrices(record, row,
                  update ? QStringList{"txtprecio", "txtprecio2", "txtprecio3", "txtprecio4", "txtprecio5"}
                         : QStringList{"txtprecio2", "txtprecio3", "txtprecio4", "txtprecio5"});
        row.insert("Proveedor", record.chosen("txtproveedor") ? supplier(record) : currentSupplier_);
        // A chosen family column with an empty cell leaves Familia out of the row altogether; the
        // fallback family is used just when there is no such column.
        if (!record.chosen("txtfamilia")) row.insert("Familia", currentFamily_);
        else if (const std::optional<qint64> family = this->family(record)) row.insert("Familia", *family);
        setChosenDetails(record, row);
        statements_.insert(kProducts, row);
        ++added_;
    }

    // Only what the sheet has a column for changes.
    void update(const RecordCells& record, const QVariant& id) {
        // Name, stock, tax flag and product kind are not touched here, even when the sheet has
        // columns for them.
        QVariantMap row;
        // Unlike a price, a blank cost cell is not skipped: cellNumber() reads it as 0 and that is
        // stored.
        if (record.chosen("TxtCosto")) row.insert("Costo", r4(cellNumber(record["TxtCosto"])));
        setPrices(record, row, {"txtprecio", "txtprecio2", "txtprecio3", "txtprecio4", "txtprecio5"});
        if (record.chosen("txtproveedor")) row.insert("Proveedor", supplier(record));
        if (record.chosen("txtfamilia"))
            if (const std::optional<qint64> family = this->family(record)) row.insert("Familia", *family);
        if (record.chosen("TxtMinimo")) row.insert("Minimo", cellWhole(record["TxtMinimo"]));
        if (record.chosen("txtmaximo")) row.insert("Maximo", cellWhole(record["txtmaximo"]));
        if (record.chosen("TxtUnidad")) row.insert("UnidadSAT", satUnit(record));
        setChosenDetails(record, row);
        // With no assignments the statement would read "SET WHERE", which is not valid SQL.
        if (row.isEmpty()) return;
        QStringList assignments;
        // The map iterates in key order, so records with the same chosen columns give the same SQL
        // text. "codigo" is added after this loop, so it is bound for the WHERE clause but never
        // assigned as a column.
        for (const QString& column : row.keys()) assignments << QStringLiteral("%1 = :%1").arg(column);
        row.insert("codigo", id);
        statements_.exec(
            QStringLiteral("UPDATE tbl_app_productos SET %1 WHERE Id = :codigo").arg(assignments.join(", ")), row);
    }

    // Update mode: a price changes only when its cell holds one.
    void setPrices(const RecordCells& record, QVariantMap& row, const QStringList& lists) const {
        const bool update = input_.mode == ImportMode::Update;
        for (const QString& list : lists) {
            if (!record.chosen(list) || (update && cellBlank(record[list]))) continue;
            // The column number is the last character of the list name: "txtprecio3" gives
            // "Precio3". The plain "txtprecio" has no digit and needs its own case; a two-digit
            // list would not work.
            const QString column = list == "txtprecio" ? QStringLiteral("Precio1")
                                                       : QStringLiteral("Precio") + list.back();
            row.insert(column, cellNumber(record[list]));
        }
    }

    // Shared by add() and update(). A chosen column is written even when its cell is blank, so an
    // update then empties the text or sets the number to 0.
    static void setChosenDetails(const RecordCells& record, QVariantMap& row) {
        static const QList<std::pair<QString, QString>> texts = {{"txtcodproveedor", "CodigoProveedor"},
                                                                 {"txtcodigobarras", "CodigoDeBarras"},
                                                                 {"TxtClaveSAT", "ClaveSAT"},
                                                                 {"TxtInfoExtra", "Descripcion"},
                                                                 {"TxtMarca", "Marca"}};
        static const QList<std::pair<QString, QString>> numbers = {
            {"TxtIEPS", "IEPS"}, {"TxtISH", "ISH"}, {"TxtGanancia", "Ganancia"}};
        for (const auto& [list, column] : texts)
            if (record.chosen(list)) row.insert(column, cellText(record[list]));
        for (const auto& [list, column] : numbers)
            if (record.chosen(list)) row.insert(column, cellNumber(record[list]));
    }

    // Just "Si", in this exact case, counts as taxable; "SI", "si" and an empty cell give false.
    static bool taxable(const RecordCells& record) {
        return cellText(record["TxtGravable"]).trimmed() == QLatin1String("Si");
    }

    QString satUnit(const RecordCells& record) {
        const QString unit = cellText(record["TxtUnidad"]).trimmed();
        if (unit.isEmpty()) return kDefaultUnit;
        // A unit missing from the table falls back to the default instead of stopping the import.
        // A match returns the table's own spelling, not the cell's.
        const QVariant found = statements_.first(
            QStringLiteral("SELECT ClaveUnidad FROM Tbl_SAT_Unidades WHERE ClaveUnidad = :unidad"), {{"unidad", unit}});
        return found.isNull() ? kDefaultUnit : found.toString();
    }

    // An empty name that no supplier has gives 0.
    qint64 supplier(const RecordCells& record) {
        const QString name = cellText(record["txtproveedor"]).trimmed();
        // The lookup runs before the empty-name test, so a supplier stored with an empty name is
        // still found. A supplier created for one record is found by later records with the same
        // name.
        const std::optional<qint64> found = idByName("tbl_app_proveedores", name);
        if (found) return *found;
        return name.isEmpty() ? 0 : addRow("tbl_app_proveedores", {{"Nombre", name}});
    }

    // An empty name leaves the family as it is.
    std::optional<qint64> family(const RecordCells& record) {
        const QString name = cellText(record["txtfamilia"]).trimmed();
        if (name.isEmpty()) return std::nullopt;
        const std::optional<qint64> found = idByName("tbl_app_familias", name);
        return found ? *found : addRow("tbl_app_familias", {{"Nombre", name}, {"Porcentaje", 50}});
    }

    std::optional<qint64> idByName(const QString& table, const QString& name) {
        const QVariant found = statements_.first(
            QStringLiteral("SELECT Id FROM %1 WHERE Nombre = :nombre ORDER BY Id").arg(table), {{"nombre", name}});
        // Keeps "no such name" apart from a real Id of 0, on which supplier() and family() rely.
        if (found.isNull()) return std::nullopt;
        return found.toLongLong();
    }

    qint64 addRow(const QString& table, const QVariantMap& values) { return db_.insertReturningId(table, values); }

    qint64 firstId(const QString& table) {
        // MIN over an empty table is NULL, which converts to 0.
        return db_.scalar(QStringLiteral("SELECT MIN(Id) FROM %1").arg(table)).toLongLong();
    }

    db::Database& db_;
    const ImportInput& input_;
    StatementCache statements_;
    qint64 currentSupplier_ = 0;
    qint64 currentFamily_ = 0;
    qint64 nextId_ = 1;
    int added_ = 0;
};

}  // namespace

int importProducts(db::Database& db, const ImportInput& input) {
    try {
        // The object is built inside the lambda, so each call of it starts with fresh Ids and a
        // count of 0.
        return db::writeManyProducts(db, [&] { return ProductImport(db, input).run(); });
    } catch (StoppedAtRow& stop) {
        // One try: the rows have had their turns at the lock already.
        try {
            ProductImport::setCounter(db);
        } catch (const db::DbError& error) {
            stop.counterFailure = error;
        }
        // Rethrows the same exception object. It was caught by reference, so the caller also sees
        // the counterFailure set above.
        throw;
    }
}

}  // namespace morva::reports
