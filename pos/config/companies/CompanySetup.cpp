/*
 * Keeps the list of companies in a table of the main database and gives each new one an embedded
 * database file. Creation checks the name, copies the main database into the file, empties what
 * was not asked for and then adds the row, so a listed company has a finished file. Deletion takes
 * the file first and the row after it. Both answer a refusal with a message and false, while the
 * listing and the switches let database errors reach their caller.
 */
#include "pos/config/companies/CompanySetup.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "pos/config/companies/CompanyTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ProductRows.h"
#include "schema/Backup.h"
#include "schema/ColumnTypes.h"
#include "schema/CompanyFiles.h"
#include "schema/Manifest.h"
#include "schema/ProductBulkWrite.h"
#include "schema/SchemaBuilder.h"
#include "schema/TableTransfer.h"

namespace morva::config {
namespace {

// Emptied unless "Copiar Datos de Operación" is ticked, in this order.
const QStringList kOperationTables = {"Tbl_app_Activos",
                                      "Tbl_App_Bancos",
                                      "Tbl_App_CategoriasMateriales",
                                      "Tbl_App_CFDIs",
                                      "Tbl_App_CorteDeCaja",
                                      "Tbl_App_Credito",
                                      "Tbl_App_Kardex",
                                      "Tbl_App_Kardex_OrdenesDeCompra",
                                      "Tbl_App_KardexApartados",
                                      "Tbl_App_KardexCanceladas",
                                      "Tbl_App_KardexCFDI",
                                      "Tbl_App_KardexCompras",
                                      "Tbl_App_KardexCotizaciones",
                                      "Tbl_App_KardexCredito",
                                      "Tbl_App_KardexRetiros",
                                      "Tbl_App_KardexTraspasos",
                                      "Tbl_App_Movimientos",
                                      "Tbl_App_MovimientosFinanzas",
                                      "Tbl_App_MovimientosPasivos",
                                      "Tbl_App_Saldos",
                                      "Tbl_App_Saldos_OrdenesDeCompra",
                                      "Tbl_App_SaldosApartados",
                                      "Tbl_App_SaldosCanceladas",
                                      "Tbl_App_SaldosCFDI",
                                      "Tbl_App_SaldosCompras",
                                      "Tbl_App_SaldosCotizaciones",
                                      "Tbl_App_SaldosCredito",
                                      "Tbl_App_SaldosTraspasos",
                                      "Tbl_Hist_Bancos",
                                      "Tbl_Hist_CuentasXPagarXCobrar",
                                      "Tbl_Hist_Mercancias",
                                      "Tbl_Hist_Pasivos",
                                      "TblCtrl_CuentasxPagar",
                                      "TblCtrl_KardexCuentasxPagar"};
// Emptied unless "Copiar Catálogos" is ticked, and the products with them; the
// product counter is reset after the first two.
const QStringList kCatalogueTablesFirst = {"Tbl_App_Clientes", "Tbl_App_Componentes"};
// Tbl_app_Activos is also in kOperationTables, so its rows survive only when both boxes are
// ticked. With both unticked it is emptied twice, which does no harm.
const QStringList kCatalogueTablesThen = {
    "Tbl_App_CuentasBancos", "Tbl_App_Familias",   "Tbl_App_Materiales", "Tbl_App_MaterialesProductos",
    "Tbl_App_Proveedores",   "Tbl_App_Vendedores", "Tbl_app_Activos"};

// The names go into the SQL as they are, because a table name cannot be bound as a parameter. Pass
// fixed lists like the ones above, not text from a user.
void emptyTables(db::Database& db, const QStringList& tables) {
    for (const QString& table : tables) db.exec(QStringLiteral("delete from %1").arg(table));
}

// The file and what SQLite may leave beside it.
void removeDatabaseFile(const QString& path) {
    // For "x.db" this tries "x.db", "x.db-wal", "x.db-shm" and "x.db-journal". A file that is not
    // there is ignored, so the call also suits a copy that stopped halfway.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

db::ConnectionSettings embedded(const QString& path) {
    db::ConnectionSettings settings;
    settings.path = path;
    return settings;
}

}  // namespace

QList<CompanyRow> CompanySetup::companies() {
    QList<CompanyRow> rows;
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral(
        "select Id, Empresa, BaseDeDatos, Sincronizar, ConfiguracionSeparada from Tbl_app_empresas order by Id"));
    // Values are taken by position, so the select list and the members of CompanyRow have to keep
    // the same order.
    while (q.next())
        rows << CompanyRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toBool(),
                           q.value(4).toBool()};
    return rows;
}

// Tells whether the name or its file is taken. Rows are compared without regard to case, and a
// file on disk counts even when no row names it, so that a new copy does not go over it.
bool CompanySetup::exists(const QString& empresa, const QString& baseDeDatos, const QString& path) {
    const db::Dialect& d = ctx_.cnn().dialect();
    const db::BoundCondition name = d.equalsCi(QStringLiteral("Empresa"), QStringLiteral("empresa"), empresa);
    const db::BoundCondition file = d.equalsCi(QStringLiteral("BaseDeDatos"), QStringLiteral("base"), baseDeDatos);
    // The two conditions bind different parameter names, "empresa" and "base", so merging the maps
    // loses neither value.
    QVariantMap params = name.params;
    params.insert(file.params);
    const QVariant row = ctx_.cnn().scalar(
        QStringLiteral("select Id from Tbl_app_empresas where %1 or %2").arg(name.sql, file.sql), params);
    return !row.isNull() || QFile::exists(path);
}

bool CompanySetup::create(const NewCompany& company) {
    if (company.Empresa.isEmpty()) {
        ctx_.messages().show(texts::kCapturaNombreEmpresa, core::MessageKind::Warning);
        return false;
    }
    // The file name is derived before the checks because both are checked: the company name as
    // typed, and the result that is about to become part of a path.
    const QString baseDeDatos = core::companyDatabaseFile(company.Empresa);
    if (!core::isValidCompanyName(company.Empresa) || !core::isPlainFileName(baseDeDatos)) {
        ctx_.messages().show(texts::kNombreEmpresaNoValido, core::MessageKind::Warning);
        return false;
    }
    const QString folder = ctx_.session().companyFilesFolder();
    const QString target = QDir(folder).filePath(baseDeDatos);
    try {
        // Asked inside the outer try, since the query can fail too and its error then ends in the
        // same message box.
        if (exists(company.Empresa, baseDeDatos, target)) {
            ctx_.messages().show(texts::kEmpresaYaExiste, core::MessageKind::Warning);
            return false;
        }
        QDir().mkpath(folder);
        // The existence test has passed by now, so the file this handler removes is one that the
        // copy itself began. The error is thrown on, for the outer handler to show.
        try {
            copyMainDatabase(target);
            empty(target, company);
        } catch (...) {
            removeDatabaseFile(target);
            throw;
        }
        ctx_.cnn().insert(QStringLiteral("Tbl_app_empresas"),
                          {{"Empresa", company.Empresa}, {"BaseDeDatos", baseDeDatos}});
    } catch (const std::exception& error) {
        ctx_.messages().show(QString::fromStdString(error.what()), core::MessageKind::Error);
        return false;
    }
    return true;
}

// An SQLite main database is copied whole by the backup. Any other engine has no file to copy, so
// the target is built as a new database and filled table by table.
void CompanySetup::copyMainDatabase(const QString& target) {
    db::Database& main = ctx_.cnn();
    if (main.engine() == db::Engine::SQLite) {
        db::backupDatabase(main, target);
        return;
    }
    // The server's company becomes an embedded file: the schema as a new
    // database has it, then the main company's rows in place of the seed rows.
    db::Database copy(embedded(target));
    db::createCompanyDatabase(copy);
    db::writeManyProducts(copy, [&] {
        for (const db::Table& table : db::Manifest::get().tables()) {
            // Each table is emptied just before its own transfer; seed rows left in place could
            // clash with the main company's keys or mix with its data.
            copy.exec(QStringLiteral("delete from %1").arg(db::identifier(table.name)));
            db::transferRows(main, copy, table);
        }
    });
}

// Works in one transaction, so an error undoes all of the emptying. With operations unticked and
// catalogues ticked, the sales tables are emptied and the note counter returns to 1, while
// products stay but lose their stock. With both ticked no table is emptied, yet the stock is still
// cleared.
void CompanySetup::empty(const QString& target, const NewCompany& company) {
    db::Database copy(embedded(target));
    copy.transaction([&] {
        if (!company.copiarOperacion) {
            emptyTables(copy, kOperationTables);
            // Reset only along with the emptied tables: when the operations are kept, numbering
            // has to go on from the copied counter.
            copy.exec(QStringLiteral("update tbl_app_consecutivos set notas = 1"));
        }
        if (company.copiarCatalogos) {
            // The copied products start without stock.
            domain::ProductRows(copy).clearStock();
        } else {
            emptyTables(copy, kCatalogueTablesFirst);
            copy.exec(QStringLiteral("Update Tbl_App_Consecutivos set Productos = 1"));
            emptyTables(copy, kCatalogueTablesThen);
            db::emptyProducts(copy);
        }
    });
}

// The main company, Id 1, is refused before the question is asked. When the stored file name is
// not plain, the file step is skipped and just the row is deleted.
bool CompanySetup::remove(const CompanyRow& company) {
    if (company.Id == 1) {
        ctx_.messages().show(texts::kPrincipalNoSeBorra, core::MessageKind::Warning);
        return false;
    }
    if (!ctx_.messages().confirm(texts::kConfirmaBorrarEmpresa)) return false;
    // A stored name that is not a plain file name never becomes a path.
    if (core::isPlainFileName(company.BaseDeDatos)) {
        const QString path = QDir(ctx_.session().companyFilesFolder()).filePath(company.BaseDeDatos);
        ctx_.closeCopyDatabase();  // the login's copy connection may hold the file
        // A missing file does not stop the deletion. One that exists but will not go does, before
        // the row is touched, so the company stays in the list and can be tried again.
        if (QFile::exists(path) && !QFile::remove(path)) {
            ctx_.messages().show(texts::kNoSeBorroArchivo.arg(path), core::MessageKind::Error);
            return false;
        }
        // The database file itself is gone here; this clears what SQLite may have left beside it.
        removeDatabaseFile(path);
    }
    try {
        ctx_.cnn().exec(QStringLiteral("delete from tbl_app_empresas where id = :id"), {{"id", company.Id}});
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
        return false;
    }
    return true;
}

// The column name becomes part of the SQL text, so only the two exact names pass. Another name, or
// the main company's Id 1, is ignored without a message.
void CompanySetup::setSwitch(int id, const QString& column, bool on) {
    const bool known = column == QLatin1String("Sincronizar") || column == QLatin1String("ConfiguracionSeparada");
    if (!known || id == 1) return;
    // SQLite gets the switch as 1 or 0, the other engine as a real boolean.
    const QVariant value = ctx_.cnn().engine() == db::Engine::SQLite ? QVariant(on ? 1 : 0) : QVariant(on);
    ctx_.cnn().exec(QStringLiteral("update Tbl_app_empresas set %1 = :valor where Id = :id").arg(column),
                    {{"valor", value}, {"id", id}});
}

}  // namespace morva::config
