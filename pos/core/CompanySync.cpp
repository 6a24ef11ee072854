/*
 * Copies two tables from one database into another in batches of rows, read in the order of their
 * Id. syncTable reads `main` with a single select, makes each value bindable on the engine of
 * `company` and hands full batches to a TableWriter, which works inside the one transaction
 * syncTable opened. A savepoint around each batch lets a refused batch be undone without losing
 * the ones before it. Texts about skipped rows gather in the writer and are shown after the
 * table's write has ended.
 */
#include "pos/core/CompanySync.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "schema/Database.h"
#include "schema/Manifest.h"
#include "schema/ProductBulkWrite.h"
#include "schema/RowUpsert.h"
#include "schema/TableTransfer.h"

namespace morva::core {
namespace {

struct SyncedTable {
    QString table;
    // A reference, so the list must outlive this struct; the lists passed in are function-local
    // statics, which live until the program ends.
    const QStringList& columns;
    QString rowKind;        // "producto" or "cliente" in the skip message
    bool products = false;  // the name index is then filled once, after the last row
};

// Rows written by one statement; a batch with a bad row is written again row
// by row, each under its own savepoint, so that only that row is skipped.
constexpr int kBatchRows = 200;

using Batch = std::vector<QVariantList>;

// Joins the rows end to end for binding by position: 200 customers of 23 columns become one list
// of 4600 values.
QVariantList flattened(const Batch& batch) {
    QVariantList values;
    for (const QVariantList& row : batch) values += row;
    return values;
}

class TableWriter {
public:
    TableWriter(db::Database& company, const SyncedTable& t)
        : company_(company),
          t_(t),
          fullBatch_(company, db::writeRowsStatement(t.table, {QStringLiteral("Id")}, t.columns, kBatchRows)),
          oneRow_(company, db::writeRowsStatement(t.table, {QStringLiteral("Id")}, t.columns, 1)),
          idColumn_(t.columns.indexOf(QStringLiteral("Id"))),
          nameColumn_(t.columns.indexOf(QStringLiteral("Nombre"))) {}

    void write(const Batch& batch) {
        company_.exec(QStringLiteral("savepoint lote"));
        try {
            // The number of placeholders depends on the number of rows. Of 450 rows, two batches
            // of 200 use the statement prepared once, and the last 50 get one prepared for their
            // own size.
            if (batch.size() == kBatchRows) {
                fullBatch_.execPositional(flattened(batch));
            } else {
                db::Database::Prepared last(
                    company_, db::writeRowsStatement(t_.table, {QStringLiteral("Id")}, t_.columns, int(batch.size())));
                last.execPositional(flattened(batch));
            }
            company_.exec(QStringLiteral("release savepoint lote"));
        } catch (const db::DbError& error) {
            // A retryable error is not blamed on a row: it leaves through writeAll and ends this
            // attempt at the table, so no row is skipped for it.
            if (error.retryable()) throw;
            // Rolling back to a savepoint undoes its writes but leaves it open, so it is released
            // as well; otherwise each refused batch would leave one more level nested in the
            // transaction.
            company_.exec(QStringLiteral("rollback to savepoint lote"));
            company_.exec(QStringLiteral("release savepoint lote"));
            for (const QVariantList& row : batch) writeAlone(row);
        }
    }

    const QStringList& skipped() const { return skipped_; }

private:
    void writeAlone(const QVariantList& row) {
        company_.exec(QStringLiteral("savepoint fila"));
        try {
            oneRow_.execPositional(row);
            company_.exec(QStringLiteral("release savepoint fila"));
        } catch (const db::DbError& error) {
            if (error.retryable()) throw;
            company_.exec(QStringLiteral("rollback to savepoint fila"));
            company_.exec(QStringLiteral("release savepoint fila"));
            // arg() with three texts fills the markers in one pass, so a name that itself holds
            // "%1" comes out as it is stored.
            skipped_ << QStringLiteral(
                            "Existe un error de datos en el %1: %2 - %3 , el registro se ha ignorado, gracias.")
                            .arg(t_.rowKind, row.value(idColumn_).toString(), row.value(nameColumn_).toString());
        }
    }

    db::Database& company_;
    const SyncedTable& t_;
    db::Database::Prepared fullBatch_;
    db::Database::Prepared oneRow_;
    int idColumn_;
    int nameColumn_;
    QStringList skipped_;
};

void syncTable(db::Database& main, db::Database& company, const SyncedTable& t, MessageService& messages,
               const SyncProgress& progress) {
    const db::Table& layout = db::Manifest::get().require(t.table);
    // Kept in the order of t.columns, so that types[i] belongs to value i of each row read below.
    QList<db::ColumnType> types;
    for (const QString& column : t.columns) types << layout.column(column)->type;
    const int total = main.scalar(QStringLiteral("select count(*) from %1").arg(t.table)).toInt();
    const QString select =
        QStringLiteral("select %1 from %2 order by Id").arg(t.columns.join(QStringLiteral(", ")), t.table);
    QStringList skipped;
    // The writer, the batch and the count are created inside, and `skipped` is assigned rather
    // than added to, so running this block a second time would start from zero and not report a
    // row twice.
    const auto writeAll = [&] {
        TableWriter writer(company, t);
        QSqlQuery rows = main.exec(select);
        Batch batch;
        int done = 0;
        // With 400 rows, progress gets (200, 400) and (400, 400), and the flush after the loop
        // finds an empty batch and does nothing. Skipped rows count as done too.
        const auto flush = [&] {
            if (batch.empty()) return;
            writer.write(batch);
            done += int(batch.size());
            batch.clear();
            if (progress) progress(done, total);
        };
        while (rows.next()) {
            QVariantList values;
            for (int i = 0; i < t.columns.size(); ++i)
                values << db::bindableOn(rows.value(i), types[i], company.engine());
            batch.push_back(std::move(values));
            if (batch.size() == kBatchRows) flush();
        }
        flush();
        skipped = writer.skipped();
    };
    if (t.products) db::writeManyProducts(company, writeAll);
    else company.transaction(writeAll);
    // Shown after the write call has returned, so the messages do not hold the transaction on
    // `company` open.
    for (const QString& text : skipped) messages.show(text, MessageKind::Warning);
}

}  // namespace

// This one list builds the select, the types and the upsert, so its order is free, but each name
// must be a column in the manifest. Id has to stay, as the key rows are matched by. Existencia is
// included: a product found in both databases takes the stock of `main`.
const QStringList& syncedProductColumns() {
    static const QStringList columns = {
        "Id",          "Nombre",          "Descripcion",  "Costo",           "Precio1",
        "Precio2",     "Proveedor",       "Existencia",   "CodigoDeBarras",  "Familia",
        "Minimo",      "Maximo",          "Fraccional",   "Categoria",       "TipoProducto",
        "Unidad",      "TiempoResurtido", "Grabable",     "CodigoProveedor", "Precio3",
        "Precio4",     "Precio5",         "ComisionTipo", "ComisionCant",    "Sellado",
        "Pesado",      "Monedero",        "MonederoTipo", "UnidadesPaquete", "Caducidad",
        "DatosExtras", "Ganancia",        "IEPS",         "PrecioManual"};
    return columns;
}

const QStringList& syncedCustomerColumns() {
    static const QStringList columns = {"Id",        "Nombre",    "Correo",        "Telefono",         "RazonSocial",
                                        "RFC",       "Direccion", "Colonia",       "Ciudad",           "Estado",
                                        "CP",        "Credito",   "LimiteCredito", "DiasCredito",      "Numeroext",
                                        "Numeroint", "Localidad", "Referencia",    "TipoDePagoPlazos", "Descuento",
                                        "Categoria", "Vendedor",  "Monedero"};
    return columns;
}

void sincronizar(db::Database& main, db::Database& company, MessageService& messages, const SyncProgress& progress) {
    // Products are finished before customers start, so an error thrown by the customers leaves the
    // products already copied.
    syncTable(main, company,
              {QStringLiteral("tbl_app_productos"), syncedProductColumns(), QStringLiteral("producto"), true}, messages,
              progress);
    syncTable(main, company, {QStringLiteral("tbl_app_clientes"), syncedCustomerColumns(), QStringLiteral("cliente")},
              messages, progress);
}

}  // namespace morva::core
