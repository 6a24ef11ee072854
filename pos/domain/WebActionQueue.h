#pragma once

#include <QString>

#include "schema/Counters.h"
#include "schema/RowsInsert.h"

namespace morva::domain {

// The cloud copy's queue (Tbl_Web_Acciones) with its insert prepared once on
// the connection, for callers that queue a note on every save. Notes are
// queued only when the setting ConfNubeVentas is "1".
class WebActionQueue {
public:
    explicit WebActionQueue(db::Database& db);

    // Inside the caller's transaction: queues note `Id` ("N" new, "C"
    // cancelled, "D" returned line) when ConfNubeVentas is "1".
    void add(const QString& ConfNubeVentas, int Id, const QString& Accion);
    // The same row for a note whose number is still to be taken: none when
    // ConfNubeVentas is not "1".
    QList<db::NumberedRows> rowsFor(const QString& ConfNubeVentas, const QString& Accion) const;

private:
    db::RowsInsert insert_;
};

// Inside the caller's transaction: queues note `Id` for the cloud copy
// ("N" new, "C" cancelled, "D" returned line) when ConfNubeVentas is "1".
void queueWebAction(db::Database& db, const QString& ConfNubeVentas, int Id, const QString& Accion);

}  // namespace morva::domain
