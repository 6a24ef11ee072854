#pragma once

#include <QDateTime>

#include "pos/core/AppContext.h"
#include "schema/Clock.h"

namespace morva::goods {

// When and by whom a stock operation is made, taken on the user-interface
// thread so that work on a connection of its own needs no context.
struct MoveStamp {
    QDateTime fecha;
    int usuario = 0;

    static MoveStamp of(const core::AppContext& ctx) { return {ctx.clock().now(), ctx.session().ConfUsuario()}; }
};

}  // namespace morva::goods
