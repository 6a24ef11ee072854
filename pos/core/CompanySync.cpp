#include "pos/core/CompanySync.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "schema/Database.h"
#include "schema/Manifest.h"
#include "schema/RowUpsert.h"

namespace morva::core {
namespace {

struct SyncedTable {
    QString table;
    const QStringList& columns;
    QString rowKind;  // "producto" or "cliente" in the skip message
};

// A value read from one engine, made ready to bind on the other.
QVariant bindable(const QVariant& value, db::ColumnType type, db::Engine target) {
    if (value.isNull()) return value;
    switch (type) {
    case db::ColumnType::Bit:
        return target == db::Engine::SQLite ? QVariant(value.toBool() ? 1 : 0) : QVariant(value.toBool());
    case db::ColumnType::Double:
    case db::ColumnType::Currency:
        return value.toDouble();
    case db::ColumnType::AutoIncrement:
    case db::ColumnType::Long:
        return value.toLongLong();
    default:
        return value.toString();
    }
}

void syncTable(db::Database& main, db::Database& company, const SyncedTable& t, MessageService& messages,
               const SyncProgress& progress) {
    const db::Table& layout = db::Manifest::get().require(t.table);
    const int total = main.scalar(QStringLiteral("select count(*) from %1").arg(t.table)).toInt();
    const QString select =
        QStringLiteral("select %1 from %2 order by Id").arg(t.columns.join(QStringLiteral(", ")), t.table);
    QStringList skipped;
    company.transaction([&] {
        skipped.clear();
        QSqlQuery rows = main.exec(select);
        int done = 0;
        while (rows.next()) {
            QVariantMap values;
            for (int i = 0; i < t.columns.size(); ++i)
                values.insert(t.columns[i],
                              bindable(rows.value(i), layout.column(t.columns[i])->type, company.engine()));
            // A savepoint per row lets one bad row fail without ending the
            // table's transaction on any engine.
            company.exec(QStringLiteral("savepoint fila"));
            try {
                db::writeRow(company, t.table, {{QStringLiteral("Id"), values.value(QStringLiteral("Id"))}}, values);
                company.exec(QStringLiteral("release savepoint fila"));
            } catch (const db::DbError& error) {
                if (error.retryable()) throw;
                company.exec(QStringLiteral("rollback to savepoint fila"));
                company.exec(QStringLiteral("release savepoint fila"));
                skipped << QStringLiteral("Existe un error de datos en el %1: %2 - %3 , el registro se ha ignorado, gracias.")
                               .arg(t.rowKind, values.value(QStringLiteral("Id")).toString(),
                                    values.value(QStringLiteral("Nombre")).toString());
            }
            if (progress) progress(++done, total);
        }
    });
    for (const QString& text : skipped) messages.show(text, MessageKind::Warning);
}

}  // namespace

const QStringList& syncedProductColumns() {
    static const QStringList columns = {
        "Id",         "Nombre",         "Descripcion",     "Costo",          "Precio1",   "Precio2",
        "Proveedor",  "Existencia",     "CodigoDeBarras",  "Familia",        "Minimo",    "Maximo",
        "Fraccional", "Categoria",      "TipoProducto",    "Unidad",         "TiempoResurtido",
        "Grabable",   "CodigoProveedor", "Precio3",        "Precio4",        "Precio5",   "ComisionTipo",
        "ComisionCant", "Sellado",      "Pesado",          "Monedero",       "MonederoTipo",
        "UnidadesPaquete", "Caducidad", "DatosExtras",     "Ganancia",       "IEPS",      "PrecioManual"};
    return columns;
}

const QStringList& syncedCustomerColumns() {
    static const QStringList columns = {
        "Id",        "Nombre",   "Correo",   "Telefono",      "RazonSocial",      "RFC",
        "Direccion", "Colonia",  "Ciudad",   "Estado",        "CP",               "Credito",
        "LimiteCredito", "DiasCredito", "Numeroext", "Numeroint", "Localidad",    "Referencia",
        "TipoDePagoPlazos", "Descuento", "Categoria", "Vendedor", "Monedero"};
    return columns;
}

void sincronizar(db::Database& main, db::Database& company, MessageService& messages,
                 const SyncProgress& progress) {
    syncTable(main, company, {QStringLiteral("tbl_app_productos"), syncedProductColumns(), QStringLiteral("producto")},
              messages, progress);
    syncTable(main, company, {QStringLiteral("tbl_app_clientes"), syncedCustomerColumns(), QStringLiteral("cliente")},
              messages, progress);
}

}  // namespace morva::core
