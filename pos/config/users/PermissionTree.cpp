/*
 * Lists the children of a module with a user's grants marked, and switches one grant on or off. A
 * listing runs two queries, the user's granted module ids and then the children, and joins them in
 * memory. A change writes just the given pair, without touching the parent or the sub-modules.
 */
#include "pos/config/users/PermissionTree.h"

#include <QSet>
#include <QSqlQuery>

#include "pos/core/AppContext.h"

namespace morva::config {

QList<ModuleGrant> PermissionTree::modules(int padre, qint64 usuario) const {
    // Read once for the user rather than per child, so each row below needs a set lookup only;
    // repeated grant rows collapse into one id.
    QSet<int> held;
    QSqlQuery grants = ctx_.cnn().exec(QStringLiteral("select Modulo from tbl_app_permisos where Usuario = :usuario"),
                                       {{QStringLiteral("usuario"), usuario}});
    while (grants.next()) held.insert(grants.value(0).toInt());
    QList<ModuleGrant> list;
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select Id, Nombre from tbl_app_modulos where Padre = :padre order by Nombre"),
        {{QStringLiteral("padre"), padre}});
    while (q.next()) {
        const int id = q.value(0).toInt();
        list.append({id, q.value(1).toString(), held.contains(id)});
    }
    return list;
}

void PermissionTree::setGranted(qint64 usuario, int modulo, bool granted) {
    const QVariantMap pair{{QStringLiteral("usuario"), usuario}, {QStringLiteral("modulo"), modulo}};
    if (granted)
        ctx_.cnn().exec(QStringLiteral("insert into tbl_app_permisos (Usuario, Modulo) values (:usuario, :modulo)"),
                        pair);
    else
        ctx_.cnn().exec(QStringLiteral("delete from tbl_app_permisos where Usuario = :usuario and Modulo = :modulo"),
                        pair);
}

}  // namespace morva::config
