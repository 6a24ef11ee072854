/*
 * Reads and writes the small finance tables through one shared database reference and hands the
 * result sets to the caller unread. Assets and cheques get an insert, an update by key and a
 * delete by Id, each as a statement of its own. The two static functions run nothing: they build
 * the text that a filtered list starts from.
 */
#include "pos/reports/finance/FinanceLists.h"

#include "schema/Database.h"
#include "schema/KeyedRows.h"

namespace morva::reports {
namespace {

const QString kAssets = QStringLiteral("tbl_app_activos");
const QString kCheques = QStringLiteral("tbl_app_cheques");

}  // namespace

QSqlQuery FinanceLists::assets() const { return db_.exec(QStringLiteral("SELECT * FROM tbl_app_activos ORDER BY Id")); }

void FinanceLists::addAsset(const QVariantMap& values) { db_.insert(kAssets, values); }

void FinanceLists::updateAsset(int id, const QVariantMap& values) {
    db::KeyedRows(db_, kAssets, {}).update(id, values);
}

void FinanceLists::removeAsset(const QVariant& id) {
    // The table name goes in as text because a statement cannot bind one; the id is bound.
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE Id = :id").arg(kAssets), {{QStringLiteral("id"), id}});
}

QSqlQuery FinanceLists::cheques() const {
    // The LEFT JOIN keeps a cheque whose account no longer exists; its SaldoCuenta is then null.
    return db_.exec(QStringLiteral("SELECT a.*, %1 AS NomCuenta, b.saldo AS SaldoCuenta FROM tbl_app_cheques a "
                                   "LEFT JOIN tbl_app_cuentasbancos b ON a.Cuenta = b.Id ORDER BY a.Id")
                        .arg(db_.dialect().concat({"b.Cuenta", "' '", "b.Banco"})));
}

void FinanceLists::addCheque(const QVariantMap& values) { db_.insert(kCheques, values); }

void FinanceLists::updateCheque(int id, const QVariantMap& values) {
    db::KeyedRows(db_, kCheques, {}).update(id, values);
}

void FinanceLists::removeCheque(const QVariant& id) {
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE Id = :id").arg(kCheques), {{QStringLiteral("id"), id}});
}

double FinanceLists::banksTotal() const {
    // SUM over no accounts is NULL, which reads as 0 here.
    return db_.scalar(QStringLiteral("SELECT SUM(saldo) FROM tbl_app_cuentasbancos")).toDouble();
}

void FinanceLists::removeEntry(const QVariant& id) {
    db_.exec(QStringLiteral("DELETE FROM tbl_app_movimientosfinanzas WHERE id = :id"), {{QStringLiteral("id"), id}});
}

QString FinanceLists::entriesSql() {
    // Has no WHERE or ORDER BY, so both can still be added. The alias a must stay, because
    // FinanceList filters on a.fecha.
    return QStringLiteral(
        "SELECT a.id, a.titulo, a.fecha, b.Id AS cateid, b.Categoria AS categoria, a.cantidad, "
        "a.descripcion, a.tipo, a.subtotal, a.iva FROM tbl_app_movimientosfinanzas a "
        "LEFT JOIN tbl_app_categoriasfinanzas b ON a.Categoria = b.Id");
}

QString FinanceLists::bankMovementsSql(const db::Dialect& d) {
    // idcuenta is the account the movement itself stores, while cuentaexiste comes from the joined
    // row and is null once that account is gone.
    return QStringLiteral(
               "SELECT a.id, a.fecha, %1 AS Cuenta, a.cantidad, a.concepto, a.tipo, a.Cuenta AS idcuenta, "
               "b.Id AS cuentaexiste FROM tbl_app_bancos a LEFT JOIN tbl_app_cuentasbancos b ON a.Cuenta = b.Id")
        .arg(d.concat({QStringLiteral("b.Banco"), QStringLiteral("' - '"), QStringLiteral("b.Cuenta")}));
}

QSqlQuery FinanceLists::liabilities() const {
    // Id DESC settles the order of liabilities that share a Fecha.
    return db_.exec(
        QStringLiteral("SELECT Id, Nombre, Cantidad, Fecha, saldo FROM tbl_app_pasivos ORDER BY Fecha DESC, Id DESC"));
}

QSqlQuery FinanceLists::liabilityMovements() const {
    return db_.exec(
        QStringLiteral("SELECT a.id, b.Nombre AS Pasivo, a.cantidad, a.fecha, a.tipo, a.pasivo AS idpasivo "
                       "FROM tbl_app_movimientospasivos a LEFT JOIN tbl_app_pasivos b ON a.pasivo = b.Id ORDER BY "
                       "a.fecha DESC, a.id DESC"));
}

}  // namespace morva::reports
