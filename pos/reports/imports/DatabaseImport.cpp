/*
 * Brings another database's data into the local one in two separate ways. importCatalogue reads
 * the other side's products and components into memory, then writes them here as one unit.
 * syncBranchSales takes a branch's sold quantities off local stock; as it commits to each database
 * separately, it saves pending marks together with the stock change and copies them to the branch
 * afterwards. Both can first delete local products the other side lacks.
 */
#include "pos/reports/imports/DatabaseImport.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include "pos/reports/imports/ImportRun.h"
#include "schema/Database.h"
#include "schema/Manifest.h"
#include "schema/ProductBulkWrite.h"
#include "schema/RowUpsert.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// The product columns one company hands another; prices and stock by option.
const QStringList& copiedColumns() {
    // Each name is read from the other database and written to the local one, so it must be a
    // column in both. Family, supplier, prices and stock are missing here because product()
    // handles them by rules of their own.
    static const QStringList columns = {"Nombre",
                                        "Descripcion",
                                        "Costo",
                                        "CodigoDeBarras",
                                        "Minimo",
                                        "Maximo",
                                        "Fraccional",
                                        "TipoProducto",
                                        "Unidad",
                                        "TiempoResurtido",
                                        "Grabable",
                                        "CodigoProveedor",
                                        "ComisionTipo",
                                        "ComisionCant",
                                        "Pesado",
                                        "Monedero",
                                        "MonederoTipo",
                                        "UnidadesPaquete",
                                        "Caducidad",
                                        "DatosExtras",
                                        "Ganancia",
                                        "IEPS",
                                        "PrecioManual",
                                        "Inactivo",
                                        "ISH",
                                        "Marca",
                                        "MayoreoP2",
                                        "MayoreoP3",
                                        "MayoreoP4",
                                        "MayoreoP5",
                                        "MayoreoP2Cantidad",
                                        "MayoreoP3Cantidad",
                                        "MayoreoP4Cantidad",
                                        "MayoreoP5Cantidad"};
    return columns;
}
const QStringList kPrices = {"Precio1", "Precio2", "Precio3", "Precio4", "Precio5"};

// Reads the whole result before returning, so no query stays open while the caller writes, and the
// row count is known for the progress total.
QList<QSqlRecord> allRows(db::Database& db, const QString& sql, const QVariantMap& params = {}) {
    QList<QSqlRecord> rows;
    QSqlQuery query = db.exec(sql, params);
    while (query.next()) rows << query.record();
    return rows;
}

// A yes/no column read from one engine is bound as a boolean for the other.
QVariant valueFor(const db::Table& products, const QString& column, const QVariant& value) {
    const db::Column* shape = products.column(column);
    // A column the manifest does not list goes through unchanged.
    if (shape && shape->type == db::ColumnType::Bit) return value.toBool();
    return value;
}

void deleteMissingProducts(db::Database& local, db::Database& other, const PhaseProgress& progress) {
    QSet<qint64> there;
    QSqlQuery ids = other.exec(QStringLiteral("SELECT Id FROM tbl_app_productos"));
    while (ids.next()) there.insert(ids.value(0).toLongLong());
    // The local Ids are collected before any delete, so the table does not change under a query
    // still being read.
    QList<qint64> here;
    QSqlQuery localIds = local.exec(QStringLiteral("SELECT Id FROM tbl_app_productos ORDER BY Id"));
    while (localIds.next()) here << localIds.value(0).toLongLong();
    db::Database::Prepared remove(local, QStringLiteral("DELETE FROM tbl_app_productos WHERE Id = :id"));
    int done = 0;
    for (qint64 id : here) {
        // With 1, 2 and 4 there and 1, 3 and 4 here, only 3 is deleted. An other database without
        // products would empty the local table.
        if (!there.contains(id)) remove.exec({{"id", id}});
        progress(QStringLiteral("Borrando Productos..."), ++done, int(here.size()));
    }
}

// A mark belongs to a line and a sucursal together, so a line marked for one sucursal still counts
// as unmarked for another.
bool isMarked(StatementCache& branch, const QVariant& nota, int sucursal) {
    return !branch
                .first(QStringLiteral("SELECT Id FROM Tbl_App_HistorialSincronizacion "
                                      "WHERE Nota = :nota AND Sucursal = :sucursal"),
                       {{"nota", nota}, {"sucursal", sucursal}})
                .isNull();
}

// The marks of lines already taken off local stock go into the branch's file
// (one the file has already is not written twice), and only then are they
// forgotten here.
void writePendingMarks(db::Database& local, db::Database& branch, const QString& branchFile, int sucursal) {
    const QList<QSqlRecord> pending = allRows(
        local,
        QStringLiteral("SELECT Id, Nota, Producto, Cantidad FROM tbl_app_PendingBranchMarks "
                       "WHERE BranchFile = :file AND Sucursal = :sucursal ORDER BY Id"),
        {{"file", branchFile}, {"sucursal", sucursal}});
    // With nothing pending, the branch's database is not written to at all.
    if (pending.isEmpty()) return;
    // The two commits are separate, and their order matters. If the run stops between them, the
    // marks are in both places, and the next run finds them in the branch and only forgets them
    // here. Forgetting first could lose a mark, and its line would be subtracted again.
    branch.transaction([&] {
        StatementCache there(branch);
        for (const QSqlRecord& mark : pending)
            if (!isMarked(there, mark.value("Nota"), sucursal))
                there.insert(QStringLiteral("Tbl_App_HistorialSincronizacion"), {{"Nota", mark.value("Nota")},
                                                                                 {"Producto", mark.value("Producto")},
                                                                                 {"Cantidad", mark.value("Cantidad")},
                                                                                 {"Sucursal", sucursal}});
    });
    local.transaction([&] {
        db::Database::Prepared forget(local, QStringLiteral("DELETE FROM tbl_app_PendingBranchMarks WHERE Id = :id"));
        // Deletes by the Ids read above, so a mark added in the meantime by another workstation is
        // kept for a later write.
        for (const QSqlRecord& mark : pending) forget.exec({{"id", mark.value("Id")}});
    });
}

// Writes products one at a time, adding or updating by Id. It keeps references to the database and
// the options, so both must outlive it.
class CatalogueImport {
public:
    CatalogueImport(db::Database& local, const CatalogueOptions& options)
        : local_(local),
          options_(options),
          statements_(local),
          products_(db::Manifest::get().require(u"tbl_app_productos")) {}

    void product(const QSqlRecord& there) {
        QVariantMap row;
        for (const QString& column : copiedColumns())
            row.insert(column, valueFor(products_, column, there.value(column)));
        // Matched by name because the same family can have a different Id in each database;
        // copying the number could point at another family.
        row.insert("Familia", idByName(QStringLiteral("tbl_app_familias"), there.value("NomFamilia").toString()));
        row.insert("Proveedor",
                   idByName(QStringLiteral("tbl_app_proveedores"), there.value("NomProveedor").toString()));
        const QVariant id = there.value("Id");
        const bool exists = !statements_
                                 .first(QStringLiteral("SELECT Id FROM tbl_app_productos WHERE Id = :id"), {{"id", id}})
                                 .isNull();
        // A new product gets its prices even without the option, since it has none of its own to
        // keep. An existing one gets them only when asked.
        if (!exists || options_.prices)
            for (const QString& column : kPrices) row.insert(column, there.value(column));
        // With 7 here and 20 there, the option stores 20; without it the 7 stays, and a product
        // new to this database starts at 0.
        if (options_.stock) row.insert("Existencia", there.value("Existencia"));
        else if (!exists) row.insert("Existencia", 0);
        if (exists) {
            QStringList assignments;
            // Built before the id goes into the row, so the Id is bound for the WHERE part but
            // never assigned.
            for (const QString& column : row.keys()) assignments << QStringLiteral("%1 = :%1").arg(column);
            row.insert("id", id);
            statements_.exec(
                QStringLiteral("UPDATE tbl_app_productos SET %1 WHERE Id = :id").arg(assignments.join(", ")), row);
        } else {
            // A new product keeps the Id it has in the other database. The copied components refer
            // to it, and the next import finds the product by it.
            row.insert("Id", id);
            statements_.insert(QStringLiteral("tbl_app_productos"), row);
        }
    }

private:
    // Names match exactly; a missing one is added.
    qint64 idByName(const QString& table, const QString& name) {
        // Where a name occurs twice, the lowest Id is used. A name added for one product is found
        // by the next ones that carry it.
        const QVariant found = statements_.first(
            QStringLiteral("SELECT Id FROM %1 WHERE Nombre = :nombre ORDER BY Id").arg(table), {{"nombre", name}});
        if (!found.isNull()) return found.toLongLong();
        return local_.insertReturningId(table, {{"Nombre", name}});
    }

    db::Database& local_;
    const CatalogueOptions& options_;
    StatementCache statements_;
    const db::Table& products_;
};

}  // namespace

void importCatalogue(db::Database& local, db::Database& other, const CatalogueOptions& options,
                     const PhaseProgress& progress) {
    // The names come from subqueries, so a product whose family or supplier does not exist still
    // appears, with a null name; an inner join would drop it.
    const QList<QSqlRecord> products = allRows(
        other,
        QStringLiteral("SELECT p.*, (SELECT f.Nombre FROM tbl_app_familias f WHERE f.Id = p.Familia) AS NomFamilia, "
                       "(SELECT v.Nombre FROM tbl_app_proveedores v WHERE v.Id = p.Proveedor) AS NomProveedor "
                       "FROM tbl_app_productos p ORDER BY p.Id"));
    const QList<QSqlRecord> components = allRows(
        other, QStringLiteral("SELECT Producto, Componente, Cantidad FROM tbl_app_componentes"));
    // Both lists are already in memory here, so a failure to read them leaves before any local row
    // has changed.
    db::writeManyProducts(local, [&] {
        if (options.deleteMissing) deleteMissingProducts(local, other, progress);
        CatalogueImport import(local, options);
        int done = 0;
        for (const QSqlRecord& there : products) {
            import.product(there);
            progress(QStringLiteral("Importando Productos..."), ++done, int(products.size()));
        }
        // Replaces the components of all local products, including those the other database lacks
        // and deleteMissing left in place. It comes after the products, so the Ids the new rows
        // refer to have been written.
        local.exec(QStringLiteral("DELETE FROM tbl_app_componentes"));
        db::Database::Prepared add(local,
                                   QStringLiteral("INSERT INTO tbl_app_componentes (Producto, Componente, Cantidad) "
                                                  "VALUES (:producto, :componente, :cantidad)"));
        // Each phase counts from 0 against its own total.
        done = 0;
        for (const QSqlRecord& component : components) {
            add.exec({{"producto", component.value("Producto")},
                      {"componente", component.value("Componente")},
                      {"cantidad", component.value("Cantidad")}});
            progress(QStringLiteral("Importando Componentes..."), ++done, int(components.size()));
        }
        // Local products that were kept count as well: with imported Ids up to 300 and a local
        // 412, the counter becomes 413.
        local.exec(QStringLiteral(
            "UPDATE tbl_app_consecutivos SET Productos = (SELECT COALESCE(MAX(Id), 0) + 1 FROM tbl_app_productos)"));
    });
}

BranchSales syncBranchSales(db::Database& local, db::Database& branch, const QString& branchFile, int sucursal,
                            const QDateTime& now, bool deleteMissing, const PhaseProgress& progress) {
    // Not caught here, unlike the same call at the end: no stock has changed yet, so a branch that
    // cannot be written stops the run.
    writePendingMarks(local, branch, branchFile, sucursal);
    // A run on 15 March at 10:00 reads lines dated after 15 February at 10:00. Older lines are not
    // looked at, even if no run has taken them.
    const QList<QSqlRecord> lines = allRows(
        branch, QStringLiteral("SELECT Id, Codigo, Cantidad FROM tbl_app_kardex WHERE Fecha > :since ORDER BY Id"),
        {{"since", db::sqlDateTime(now.addMonths(-1))}});
    BranchSales result;
    result.changed = local.transaction([&] {
        if (deleteMissing) deleteMissingProducts(local, branch, progress);
        // Adds a pending mark only when its file, line and sucursal are not there yet, so one
        // affected row means this run made the claim and none means the line was claimed before.
        db::Database::Prepared claim(
            local, db::addRowIfMissingStatement(local.dialect(), QStringLiteral("tbl_app_PendingBranchMarks"),
                                                {"BranchFile", "Nota", "Sucursal"}, {"Producto", "Cantidad"}));
        StatementCache here(local);
        StatementCache there(branch);
        int changed = 0;
        int done = 0;
        for (const QSqlRecord& line : lines) {
            const QVariantMap key = {{"BranchFile", branchFile}, {"Nota", line.value("Id")}, {"Sucursal", sucursal}};
            // Claimed before the branch's marks are read: a line another
            // workstation has taken and not yet marked stays claimed by it.
            QVariantMap values = key;
            values.insert({{"Producto", line.value("Codigo")}, {"Cantidad", line.value("Cantidad")}});
            const bool claimed = claim.exec(values).numRowsAffected() > 0;
            // The usual case for a line taken by an earlier run: its pending mark was forgotten
            // once written, so the claim succeeds again, and the branch's mark is what stops a
            // second subtraction. The fresh claim is removed because that mark already exists.
            if (claimed && isMarked(there, line.value("Id"), sucursal)) {
                here.exec(QStringLiteral("DELETE FROM tbl_app_PendingBranchMarks WHERE BranchFile = :BranchFile "
                                         "AND Nota = :Nota AND Sucursal = :Sucursal"),
                          key);
            } else if (claimed) {
                // A stock of 10 and a line of 3 leave 7. The claim stays in the table and commits
                // together with this change, so neither can be saved without the other.
                QSqlQuery& update = here.exec(
                    QStringLiteral("UPDATE tbl_app_productos SET Existencia = Existencia - :cantidad "
                                   "WHERE Id = :codigo"),
                    {{"cantidad", line.value("Cantidad")}, {"codigo", line.value("Codigo")}});
                // A line whose product is not here updates no row and is not counted, but its
                // claim stays, so it is marked as taken too.
                if (update.numRowsAffected() > 0) ++changed;
            }
            progress(QStringLiteral("Sincronizando existencias..."), ++done, int(lines.size()));
        }
        return changed;
    });
    // The stock change is already committed, so a database error here must not look like a failed
    // run. The pending marks remain, and the caller gets the reason in the result.
    try {
        writePendingMarks(local, branch, branchFile, sucursal);
    } catch (const db::DbError& error) {
        result.marksPending = error.message();
    }
    return result;
}

}  // namespace morva::reports
