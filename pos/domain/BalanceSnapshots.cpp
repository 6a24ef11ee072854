/*
 * Copies current balances and stock values into history tables and reads back what a balance was
 * at a given date. Bank and liability snapshots are a single INSERT from SELECT, so the figures do
 * not pass through the program. Stock is copied at most once a day through SaveMercancias, which
 * claims the day first, while CopyMercancias copies without asking. The payables and receivables
 * totals are computed here and inserted as one row.
 */
#include "pos/domain/BalanceSnapshots.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/domain/CreditRows.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::domain {

using Sql = BalanceSnapshotStatements::Sql;

namespace {

// Latest by date; snapshots of the same second are told apart by their Id.
QString balancesAtSql(const char* table, const char* owner) {
    // A row is kept when no later row of the same owner lies within the date. With Ids 11 and 12
    // both stamped at the same second, 11 is dropped because 12 has the higher Id, so each owner
    // gives one row. The date appears under two names, and both must be bound to the same value.
    return QStringLiteral(
               "SELECT h.%2, h.Saldo FROM %1 h WHERE h.Fecha <= :fecha AND NOT EXISTS "
               "(SELECT 1 FROM %1 n WHERE n.%2 = h.%2 AND n.Fecha <= :fecha2 AND "
               "(n.Fecha > h.Fecha OR (n.Fecha = h.Fecha AND n.Id > h.Id)))")
        .arg(QLatin1String(table), QLatin1String(owner));
}

Statements<Sql> statements(db::Database& db) { return {db, &BalanceSnapshotStatements::sql}; }

// A sum of stored balances can outgrow what one column holds; the snapshot
// then keeps no figure rather than failing the operation that asked for it.
QVariant heldOrEmpty(double sum) {
    // The empty case is a null that still has the type double, so the column gets NULL and not 0,
    // which would read as a real balance.
    return storable(sum, Sign::Any) ? QVariant(sum) : QVariant(QMetaType::fromType<double>());
}

}  // namespace

QString BalanceSnapshotStatements::sql(Sql which, const db::Dialect&) {
    switch (which) {
    case Sql::SnapshotBancos:
        return QStringLiteral(
            "INSERT INTO tbl_hist_bancos (Cuenta, Saldo, Fecha) SELECT Id, saldo, :fecha FROM tbl_app_cuentasbancos");
    case Sql::SnapshotPasivos:
        return QStringLiteral(
            "INSERT INTO tbl_hist_pasivos (Pasivo, Saldo, Fecha) SELECT Id, saldo, :fecha FROM tbl_app_pasivos");
    case Sql::BancosAt:
        return balancesAtSql("tbl_hist_bancos", "Cuenta");
    case Sql::PasivosAt:
        return balancesAtSql("tbl_hist_pasivos", "Pasivo");
    // The update touches a row only when its date is empty or outside today. A first call today
    // finds yesterday's date below :desde and moves it; a second call finds it inside the range
    // and changes no row. A date in the future is also taken as not today.
    case Sql::ClaimDay:
        return QStringLiteral(
            "update tbl_app_consecutivos set FechaActual = :fecha where FechaActual is null or "
            "FechaActual < :desde or FechaActual > :hasta");
    // The CASE has no ELSE, so a total at or beyond the limit, of either sign, becomes NULL while
    // the family keeps its row.
    case Sql::CopyMercancias:
        // A family's stock value that no column holds is copied without a figure.
        return QStringLiteral(
                   "insert into tbl_hist_mercancias (Familia, Total, Fecha) select familia, CASE WHEN ABS(total) < %1 "
                   "THEN total END, :fecha from View_App_Mercancias")
            .arg(QString::fromStdString(plainText(kStoredLimit)));
    // SUM over no rows is NULL; COALESCE makes that a total of 0.
    case Sql::OpenPayables:
        return QStringLiteral("select COALESCE(SUM(saldo), 0) from TblCtrl_CuentasxPagar");
    case Sql::Count:
        break;
    }
    return {};
}

void SnapshotBancos(db::Database& db, const QString& Fecha) {
    statements(db).exec(Sql::SnapshotBancos, {{QStringLiteral("fecha"), Fecha}});
}

void SnapshotPasivos(db::Database& db, const QString& Fecha) {
    statements(db).exec(Sql::SnapshotPasivos, {{QStringLiteral("fecha"), Fecha}});
}

QHash<int, double> balancesAt(db::Database& db, BalanceHistory history, const QString& Fecha) {
    QSqlQuery rows = statements(db).exec(history == BalanceHistory::Bancos ? Sql::BancosAt : Sql::PasivosAt,
                                         {{QStringLiteral("fecha"), Fecha}, {QStringLiteral("fecha2"), Fecha}});
    // The query gives one row per owner, so no insert replaces another. A snapshot stored with an
    // empty balance reads as 0, while an owner without a snapshot has no entry.
    QHash<int, double> saldos;
    while (rows.next()) saldos.insert(rows.value(0).toInt(), rows.value(1).toDouble());
    return saldos;
}

void SaveMercancias(db::Database& db, const QDateTime& now) {
    db.transaction([&] {
        // The day is claimed by moving the date: a second workstation's update
        // waits for this one and then finds today's date, so one snapshot is taken.
        const QSqlQuery claimed = statements(db).exec(Sql::ClaimDay,
                                                      {{QStringLiteral("fecha"), db::sqlDateTime(now)},
                                                       {QStringLiteral("desde"), db::dayStart(now.date())},
                                                       {QStringLiteral("hasta"), db::dayEnd(now.date())}});
        // The affected rows tell whether this call moved the date. Claim and copy share the
        // transaction, so a day is not left claimed without its copy.
        if (claimed.numRowsAffected() >= 1) CopyMercancias(db, now);
    });
}

void CopyMercancias(db::Database& db, const QDateTime& fecha) {
    statements(db).exec(Sql::CopyMercancias, {{QStringLiteral("fecha"), db::sqlDateTime(fecha)}});
}

void SaveCuentasXPagarXCobrar(db::Database& db, const QDateTime& now) {
    const double totalPagar = statements(db).scalar(Sql::OpenPayables).toDouble();
    const double totalCobrar = CreditRows(db).netBalance();
    db.insert(QStringLiteral("Tbl_Hist_CuentasXPagarXCobrar"),
              {{QStringLiteral("Fecha"), db::sqlDateTime(now)},
               {QStringLiteral("SaldoXPagar"), heldOrEmpty(r4(totalPagar))},
               {QStringLiteral("SaldoXCobrar"), heldOrEmpty(r4(totalCobrar))}});
}

}  // namespace morva::domain
