#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::core {

class AppContext;
struct Settings;

// Small routines of the main window that screens of every part call.
// The two balance histories: accounts (tbl_hist_bancos) and liabilities (tbl_hist_pasivos).
enum class BalanceHistory { Bancos, Pasivos };

class SharedRoutines {
public:
    explicit SharedRoutines(AppContext& ctx) : ctx_(ctx) {}

    // Digits with at most one leading minus sign; not empty, not a lone "-".
    static bool IsStrANumber(const QString& S);
    // Drops every "<...>" segment (and a trailing "<" left open), then trims.
    static QString StripTags(const QString& texto);

    // StockChange with the rules of every screen but the sale's: inactive
    // products count, a kit's components change their general stock even in
    // a warehouse, figures are not rounded. One transaction: on a failure
    // nothing has changed. Inside a caller's transaction a failure is thrown
    // for the caller to roll back; on its own a kit or product failure shows
    // its message and gives false, a warehouse failure is thrown.
    bool ModExistencias(int Producto, int Almacen, double Cantidad);

    // Inside the caller's transaction: queues note `Id` for the cloud copy (WebActionQueue)
    // ("N" new, "C" cancelled, "D" returned line) when ConfNubeVentas is "1".
    static void queueWebAction(db::Database& db, const Settings& conf, int Id, const QString& Accion);
    // Inside the caller's transaction: a bank movement (`Tipo` 1 withdrawal,
    // 2 deposit; `Cantidad` signed), the account's balance and SnapshotBancos
    // taken at `Ahora` (the movement's `Fecha` when empty).
    static void postBankMovement(db::Database& db, int Cuenta, int Tipo, double Cantidad, const QString& Concepto,
                                 const QString& Fecha, const QString& Ahora = {});
    // Adds the signed `Cantidad` to the account's balance.
    static void addToBankBalance(db::Database& db, int Cuenta, double Cantidad);
    // Every account's balance copied into the history at `Fecha`, in one statement.
    static void SnapshotBancos(db::Database& db, const QString& Fecha);
    // Every liability's balance copied into the history at `Fecha`, in one statement.
    static void SnapshotPasivos(db::Database& db, const QString& Fecha);
    // Balance at a date: per account (or liability) id, the balance of its
    // latest snapshot not after `Fecha`; one without such a snapshot is absent.
    static QHash<int, double> balancesAt(db::Database& db, BalanceHistory history, const QString& Fecha);

    // Appends an audit row: the user's display name, now to the minute, the text.
    void RastreoDeMovimiento(const QString& Movimiento);
    // Once a day: copies the stock value per family into the history.
    void SaveMercancias();
    // Copies the stock value per family into the history, dated `fecha`,
    // whatever was copied that day.
    void CopyMercancias(const QDateTime& fecha);
    // Appends a row with the open payables and receivables.
    void SaveCuentasXPagarXCobrar();

private:
    AppContext& ctx_;
};

}  // namespace morva::core
