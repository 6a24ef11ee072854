/*
 * Answers permission questions with one query per module id, and turns warehouse positions into
 * the ids those queries take.
 */
#include "pos/core/Permissions.h"

#include <QSqlQuery>

#include "pos/core/ActionTable.h"
#include "pos/core/AppContext.h"

namespace morva::core {

bool Permissions::Activado(int Modulo) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select Id from tbl_app_permisos where usuario = :usuario and Modulo = :modulo"),
        {{QStringLiteral("usuario"), ctx_.session().ConfUsuario()}, {QStringLiteral("modulo"), Modulo}});
    return q.next();
}

bool Permissions::allows(const ActionDef& action) const {
    if (action.mainCompanyOnly && ctx_.session().Multiempresa()) return false;
    // An empty list passes; otherwise the first id not held ends the loop and spares the remaining
    // queries.
    for (int modulo : action.modules)
        if (!Activado(modulo)) return false;
    return true;
}

int Permissions::priceLevelModule(int precio, int position) {
    static constexpr int kBase[] = {202, 224, 245, 266, 287};
    if (precio < 1 || precio > 5 || position < 0 || position > 20) return 0;
    // Position 0 takes the slot after the twenty warehouses: level 1 gives 202 for position 1, 221
    // for position 20 and 222 for position 0.
    return kBase[precio - 1] + (position == 0 ? 20 : position - 1);
}

int Permissions::warehouseModule(int position) { return position >= 1 && position <= 20 ? 166 + position : 0; }

}  // namespace morva::core
