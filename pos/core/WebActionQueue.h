#pragma once

#include <QString>

#include "schema/Counters.h"
#include "schema/RowsInsert.h"

namespace morva::core {

struct Settings;

// The cloud copy's queue (Tbl_Web_Acciones) with its insert prepared once on
// the connection, for callers that queue a note on every save.
class WebActionQueue {
public:
    explicit WebActionQueue(db::Database& db);

    // Inside the caller's transaction: queues note `Id` ("N" new, "C"
    // cancelled, "D" returned line) when ConfNubeVentas is "1".
    void add(const Settings& conf, int Id, const QString& Accion);
    // The same row for a note whose number is still to be taken: none when
    // ConfNubeVentas is not "1".
    QList<db::NumberedRows> rowsFor(const Settings& conf, const QString& Accion) const;

private:
    db::RowsInsert insert_;
};

}  // namespace morva::core
