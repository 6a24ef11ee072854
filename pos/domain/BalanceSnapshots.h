#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include "pos/domain/Statements.h"

namespace morva::domain {

// The statements of the functions below, each written once (the payables and
// receivables row is inserted by its columns).
class BalanceSnapshotStatements {
public:
    enum class Sql {
        SnapshotBancos,
        SnapshotPasivos,
        BancosAt,
        PasivosAt,
        ClaimDay,
        CopyMercancias,
        OpenPayables,
        Count
    };
    static QString sql(Sql which, const db::Dialect& dialect);
};

// The two balance histories: accounts (tbl_hist_bancos) and liabilities (tbl_hist_pasivos).
enum class BalanceHistory { Bancos, Pasivos };

// Every account's balance copied into the history at `Fecha`, in one statement.
void SnapshotBancos(db::Database& db, const QString& Fecha);
// Every liability's balance copied into the history at `Fecha`, in one statement.
void SnapshotPasivos(db::Database& db, const QString& Fecha);
// Balance at a date: per account (or liability) id, the balance of its
// latest snapshot not after `Fecha`; one without such a snapshot is absent.
QHash<int, double> balancesAt(db::Database& db, BalanceHistory history, const QString& Fecha);

// Once a day (the day of `now`): copies the stock value per family into the history.
void SaveMercancias(db::Database& db, const QDateTime& now);
// Copies the stock value per family into the history, dated `fecha`,
// whatever was copied that day. A family whose value has 16 whole digits or
// more is copied with an empty Total.
void CopyMercancias(db::Database& db, const QDateTime& fecha);
// Appends a row, dated `now`, with the open payables and receivables; a sum
// of 16 whole digits or more is stored empty.
void SaveCuentasXPagarXCobrar(db::Database& db, const QDateTime& now);

}  // namespace morva::domain
