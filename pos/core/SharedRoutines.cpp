/*
 * Keeps bank balances, stock and their histories in step, and holds two small text helpers. The
 * static routines work on the connection they are given and open no transaction, so their caller
 * must hold one when several writes belong together; the others take connection, clock and user
 * from the context. A bank movement runs through insert, balance and snapshot in that order, and
 * balancesAt later reads the history those snapshots build.
 */
#include "pos/core/SharedRoutines.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "pos/core/ProductKinds.h"
#include "pos/core/Settings.h"
#include "pos/core/StockChange.h"
#include "pos/core/WebActionQueue.h"
#include "pos/domain/CreditRows.h"
#include "schema/Clock.h"
#include "schema/SqlTime.h"

namespace morva::core {

void SharedRoutines::queueWebAction(db::Database& db, const Settings& conf, int Id, const QString& Accion) {
    WebActionQueue(db).add(conf, Id, Accion);
}

void SharedRoutines::postBankMovement(db::Database& db, int Cuenta, int Tipo, double Cantidad, const QString& Concepto,
                                      const QString& Fecha, const QString& Ahora) {
    // The sign of Cantidad alone decides the direction, as Tipo is only stored: a withdrawal of
    // 200 must arrive as -200.
    db.insert(QStringLiteral("tbl_app_bancos"), {{QStringLiteral("Cuenta"), Cuenta},
                                                 {QStringLiteral("Tipo"), Tipo},
                                                 {QStringLiteral("Cantidad"), Cantidad},
                                                 {QStringLiteral("Concepto"), Concepto},
                                                 {QStringLiteral("Fecha"), Fecha}});
    addToBankBalance(db, Cuenta, Cantidad);
    // Taken after the balance has changed so that the history includes this movement: a balance of
    // 1000 with -200 is recorded as 800. The snapshot covers all accounts at their present
    // balance, so a movement with an earlier Fecha needs Ahora to keep today's balances from being
    // recorded under that date.
    SnapshotBancos(db, Ahora.isEmpty() ? Fecha : Ahora);
}

void SharedRoutines::addToBankBalance(db::Database& db, int Cuenta, double Cantidad) {
    // The sum is made inside the statement, so a change by another workstation is not overwritten
    // with a figure read earlier. A null balance counts as 0, and an unknown account changes no
    // row.
    db.exec(
        QStringLiteral("UPDATE tbl_app_cuentasbancos SET saldo = COALESCE(saldo, 0) + :cantidad WHERE Id = :cuenta"),
        {{QStringLiteral("cuenta"), Cuenta}, {QStringLiteral("cantidad"), Cantidad}});
}

void SharedRoutines::SnapshotBancos(db::Database& db, const QString& Fecha) {
    db.exec(QStringLiteral("INSERT INTO tbl_hist_bancos (Cuenta, Saldo, Fecha) SELECT Id, saldo, :fecha FROM "
                           "tbl_app_cuentasbancos"),
            {{QStringLiteral("fecha"), Fecha}});
}

void SharedRoutines::SnapshotPasivos(db::Database& db, const QString& Fecha) {
    db.exec(QStringLiteral("INSERT INTO tbl_hist_pasivos (Pasivo, Saldo, Fecha) SELECT Id, saldo, :fecha FROM "
                           "tbl_app_pasivos"),
            {{QStringLiteral("fecha"), Fecha}});
}

// A snapshot counts only if its owner has no later one within the limit. With 100 on day 1, 150 on
// day 3 and 90 on day 5, asking for day 4 gives 150.
QHash<int, double> SharedRoutines::balancesAt(db::Database& db, BalanceHistory history, const QString& Fecha) {
    const bool bancos = history == BalanceHistory::Bancos;
    const QString table = bancos ? QStringLiteral("tbl_hist_bancos") : QStringLiteral("tbl_hist_pasivos");
    const QString owner = bancos ? QStringLiteral("Cuenta") : QStringLiteral("Pasivo");
    // Latest by date; snapshots of the same second are told apart by their Id.
    QSqlQuery rows = db.exec(QStringLiteral("SELECT h.%2, h.Saldo FROM %1 h WHERE h.Fecha <= :fecha AND NOT EXISTS "
                                            "(SELECT 1 FROM %1 n WHERE n.%2 = h.%2 AND n.Fecha <= :fecha2 AND "
                                            "(n.Fecha > h.Fecha OR (n.Fecha = h.Fecha AND n.Id > h.Id)))")
                                 .arg(table, owner),
                             {{QStringLiteral("fecha"), Fecha}, {QStringLiteral("fecha2"), Fecha}});
    // QHash::value gives 0 for an absent id, so a reader that must tell "no snapshot" from a zero
    // balance has to use contains.
    QHash<int, double> saldos;
    while (rows.next()) saldos.insert(rows.value(0).toInt(), rows.value(1).toDouble());
    return saldos;
}

bool SharedRoutines::IsStrANumber(const QString& S) {
    if (S.isEmpty() || S == QLatin1String("-")) return false;
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S.at(i);
        // "-12" passes; "1-2", "+3" and "12.5" do not. Length is not limited, so a text that
        // passes can still be too large for an int.
        if (c == QLatin1Char('-') ? i != 0 : (c < QLatin1Char('0') || c > QLatin1Char('9'))) return false;
    }
    return true;
}

QString SharedRoutines::StripTags(const QString& texto) {
    QString rest = texto;
    // Each pass removes at least the "<" it found, so the loop ends. "a<b>c<d" becomes "ac<d" and
    // then "ac"; a ">" with no "<" before it stays.
    for (qsizetype open = rest.indexOf(QLatin1Char('<')); open >= 0; open = rest.indexOf(QLatin1Char('<'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('>'), open + 1);
        rest.remove(open, close < 0 ? rest.size() - open : close - open + 1);
    }
    // Blanks and control characters go at both ends.
    const auto trimmed = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    qsizetype first = 0;
    qsizetype end = rest.size();
    while (first < end && trimmed(rest.at(first))) ++first;
    while (end > first && trimmed(rest.at(end - 1))) --end;
    return rest.mid(first, end - first);
}

bool SharedRoutines::ModExistencias(int Producto, int Almacen, double Cantidad) {
    db::Database& db = ctx_.cnn();
    // Read before the transaction below begins, since inside it the answer would no longer tell
    // whether the caller had one open.
    const bool callersTransaction = db.inTransaction();
    StockChange change(db, StockRows::AsSold, {});
    // Declared outside the lambda so the handler can see it. When the lookup itself fails it is
    // still false, and the failure is treated as a product's.
    bool kit = false;
    try {
        db.transaction([&] {
            const StockItem item = change.lookup(Producto);
            kit = item.kind == product_kind::kKit;
            change.ModExistencias(item, Producto, Almacen, Cantidad);
        });
    } catch (const db::DbError&) {
        // Without a caller's transaction, a kit shows its message whatever the warehouse, a
        // product does so with Almacen 0, and a product with Almacen 3 throws.
        if (callersTransaction || (!kit && Almacen > 0)) throw;
        ctx_.messages().show(kit ? texts::kErrorPostCompuestos : texts::kErrorPostProductos, MessageKind::Error);
        return false;
    }
    return true;
}

void SharedRoutines::RastreoDeMovimiento(const QString& Movimiento) {
    QDateTime now = ctx_.clock().now();
    // Seconds and milliseconds are dropped: 14:35:48 is stored as 14:35:00.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    ctx_.cnn().insert(QStringLiteral("tbl_app_RastreoDeMovimientos"),
                      {{QStringLiteral("Usuario"), ctx_.session().NombreUsuario()},
                       {QStringLiteral("Fecha"), db::sqlDateTime(now)},
                       {QStringLiteral("Movimiento"), Movimiento}});
}

void SharedRoutines::SaveMercancias() {
    db::Database& db = ctx_.cnn();
    // One clock reading serves the day's limits, the claim and the snapshot, so passing midnight
    // between the statements cannot split them over two days.
    const QDateTime now = ctx_.clock().now();
    db.transaction([&] {
        // The day is claimed by moving the date: a second workstation's update
        // waits for this one and then finds today's date, so one snapshot is taken.
        const QSqlQuery claimed = db.exec(
            QStringLiteral("update tbl_app_consecutivos set FechaActual = :fecha where FechaActual is null or "
                           "FechaActual < :desde or FechaActual > :hasta"),
            {{QStringLiteral("fecha"), db::sqlDateTime(now)},
             {QStringLiteral("desde"), db::dayStart(now.date())},
             {QStringLiteral("hasta"), db::dayEnd(now.date())}});
        // No changed row means today was already claimed. The copy shares the claim's transaction,
        // so if it fails the date goes back too and a later call can try again.
        if (claimed.numRowsAffected() >= 1) CopyMercancias(now);
    });
}

void SharedRoutines::CopyMercancias(const QDateTime& fecha) {
    ctx_.cnn().exec(QStringLiteral("insert into tbl_hist_mercancias (Familia, Total, Fecha) "
                                   "select familia, total, :fecha from View_App_Mercancias"),
                    {{QStringLiteral("fecha"), db::sqlDateTime(fecha)}});
}

// Unlike SaveMercancias, this claims no day: each call appends another row.
void SharedRoutines::SaveCuentasXPagarXCobrar() {
    db::Database& db = ctx_.cnn();
    // SUM over no rows is null, which COALESCE turns into 0, so a company without payables still
    // gets a figure.
    const double totalPagar =
        db.scalar(QStringLiteral("select COALESCE(SUM(saldo), 0) from TblCtrl_CuentasxPagar")).toDouble();
    const double totalCobrar = domain::CreditRows(db).netBalance();
    db.insert(QStringLiteral("Tbl_Hist_CuentasXPagarXCobrar"),
              {{QStringLiteral("Fecha"), db::sqlDateTime(ctx_.clock().now())},
               {QStringLiteral("SaldoXPagar"), r4(totalPagar)},
               {QStringLiteral("SaldoXCobrar"), r4(totalCobrar)}});
}

}  // namespace morva::core
