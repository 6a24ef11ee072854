/*
 * Keeps each liability's balance in step with its movements. A payment is stored as a positive
 * amount and an increase as a negative one, and the balance goes down by whatever is stored. Every
 * public operation changes its rows and then takes a balance snapshot in the same transaction,
 * stamped with the time in ahora_.
 */
#include "pos/reports/finance/LiabilityBook.h"

#include <QSqlQuery>

#include "pos/domain/BalanceSnapshots.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// A movement's stored amount comes off the balance.
void takeOff(db::Database& db, int pasivo, double cantidad) {
    // A balance of 500 becomes 300 after a payment of 200, and 700 after an increase stored as
    // -200. COALESCE counts a missing balance as 0, as NULL minus a number would stay NULL. The
    // database does the subtraction, so changes from two stations both count.
    db.exec(QStringLiteral("UPDATE tbl_app_pasivos SET saldo = COALESCE(saldo, 0) - :cantidad WHERE Id = :id"),
            {{QStringLiteral("cantidad"), cantidad}, {QStringLiteral("id"), pasivo}});
}

}  // namespace

void LiabilityBook::saveLiability(int id, const QString& nombre, double cantidad, const QDateTime& fecha) {
    QVariantMap values{{QStringLiteral("nombre"), nombre},
                       {QStringLiteral("cantidad"), cantidad},
                       {QStringLiteral("fecha"), db::sqlDateTime(fecha)}};
    db_.transaction([&] {
        if (id == 0) {
            // A new liability starts out owing its whole amount; from then on movements change
            // saldo.
            values.insert(QStringLiteral("saldo"), cantidad);
            db_.exec(QStringLiteral("INSERT INTO tbl_app_pasivos (Nombre, Cantidad, Fecha, saldo) "
                                    "VALUES (:nombre, :cantidad, :fecha, :saldo)"),
                     values);
        } else {
            values.insert(QStringLiteral("id"), id);
            db_.exec(QStringLiteral("UPDATE tbl_app_pasivos SET Nombre = :nombre, Cantidad = :cantidad, Fecha = :fecha "
                                    "WHERE Id = :id"),
                     values);
        }
        // Comes last so that the snapshot includes the change just made.
        domain::SnapshotPasivos(db_, ahora_);
    });
}

void LiabilityBook::removeLiability(int id) {
    db_.transaction([&] {
        db_.exec(QStringLiteral("DELETE FROM tbl_app_pasivos WHERE Id = :id"), {{QStringLiteral("id"), id}});
        domain::SnapshotPasivos(db_, ahora_);
    });
}

void LiabilityBook::reverse(int id) {
    // Held to the end: the same movement edited or deleted at two stations is reversed once.
    QSqlQuery stored = db_.exec(
        QStringLiteral("SELECT pasivo, cantidad FROM tbl_app_movimientospasivos WHERE id = :id") +
            db_.dialect().forUpdate(),
        {{QStringLiteral("id"), id}});
    // Taking off the negated amount undoes the movement: 200 paid is added back. A movement
    // already deleted finds no row and changes nothing. Callers must be inside a transaction, or
    // the row lock would not last.
    if (stored.next()) takeOff(db_, stored.value(0).toInt(), -stored.value(1).toDouble());
}

void LiabilityBook::saveMovement(const LiabilityMovement& m) {
    const double cantidad = m.pago ? m.cantidad : -m.cantidad;
    const QVariantMap values{{QStringLiteral("pasivo"), m.pasivo},
                             {QStringLiteral("cantidad"), cantidad},
                             {QStringLiteral("fecha"), db::sqlDateTime(m.fecha)},
                             {QStringLiteral("tipo"), m.pago ? QStringLiteral("Pago") : QStringLiteral("Aumento")}};
    db_.transaction([&] {
        if (m.id == 0) {
            db_.insert(QStringLiteral("tbl_app_movimientospasivos"), values);
        } else {
            // Must run before the update overwrites the old amount and liability. Changing a
            // payment of 200 on liability 3 to 150 on liability 4 returns 200 to 3 and then takes
            // 150 off 4.
            reverse(m.id);
            QVariantMap edited = values;
            edited.insert(QStringLiteral("id"), m.id);
            db_.exec(QStringLiteral("UPDATE tbl_app_movimientospasivos SET pasivo = :pasivo, cantidad = :cantidad, "
                                    "fecha = :fecha, tipo = :tipo WHERE id = :id"),
                     edited);
        }
        takeOff(db_, m.pasivo, cantidad);
        domain::SnapshotPasivos(db_, ahora_);
    });
}

void LiabilityBook::removeMovement(int id) {
    db_.transaction([&] {
        // Goes before the delete, because it reads the amount from the row.
        reverse(id);
        db_.exec(QStringLiteral("DELETE FROM tbl_app_movimientospasivos WHERE id = :id"), {{QStringLiteral("id"), id}});
        domain::SnapshotPasivos(db_, ahora_);
    });
}

}  // namespace morva::reports
