#pragma once

#include <QDateTime>
#include <QString>

namespace morva::core {

class AppContext;

// Routines of the main window that screens of every part call and that need
// the session: its connection, clock, user and messages.
class SessionRoutines {
public:
    explicit SessionRoutines(AppContext& ctx) : ctx_(ctx) {}

    // StockChange with the rules of every screen but the sale's: inactive
    // products count, a kit's components change their general stock even in
    // a warehouse, figures are not rounded. One transaction: on a failure
    // nothing has changed. Inside a caller's transaction a failure is thrown
    // for the caller to roll back; on its own a kit or product failure shows
    // its message and gives false, a warehouse failure is thrown.
    bool ModExistencias(int Producto, int Almacen, double Cantidad);

    // Appends an audit row: the user's display name, now to the minute, the text.
    void RastreoDeMovimiento(const QString& Movimiento);
    // The daily snapshots of domain/BalanceSnapshots.h, on the session's
    // connection at the session's time.
    void SaveMercancias();
    void CopyMercancias(const QDateTime& fecha);
    void SaveCuentasXPagarXCobrar();

private:
    AppContext& ctx_;
};

}  // namespace morva::core
