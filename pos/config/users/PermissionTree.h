#pragma once

#include <QList>
#include <QString>

namespace morva::core {
class AppContext;
}

namespace morva::config {

// An entry of a permission list: a module and whether the user holds it.
struct ModuleGrant {
    int Id = 0;
    QString Nombre;
    bool granted = false;
};

// The two-level permission tree of Tbl_App_Modulos: modules (Padre 0) and
// their sub-modules; a grant is a row (Usuario, Modulo) of Tbl_App_Permisos.
// A module and its sub-modules are granted each on its own.
class PermissionTree {
public:
    explicit PermissionTree(core::AppContext& ctx) : ctx_(ctx) {}

    // The children of `padre` ordered by name, ticked for `usuario`.
    QList<ModuleGrant> modules(int padre, qint64 usuario) const;
    // Adds a grant row, or removes every row of the pair. Throws db::DbError.
    void setGranted(qint64 usuario, int modulo, bool granted);

private:
    core::AppContext& ctx_;
};

}  // namespace morva::config
