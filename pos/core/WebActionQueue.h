#pragma once

#include <QString>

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

private:
    db::RowsInsert insert_;
};

}  // namespace morva::core
