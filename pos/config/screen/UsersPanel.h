#pragma once

#include <QObject>

#include "pos/config/users/PermissionTree.h"
#include "pos/config/users/UserAccounts.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace morva::core {
class AppContext;
}

namespace morva::config {

class RowGrid;

// The "Usuarios" page: the users grid (names and login names; passwords only
// set through their own button, never shown) and the two permission lists of
// the selected user, whose ticks are grants written at once.
class UsersPanel : public QObject {
    Q_OBJECT
public:
    UsersPanel(core::AppContext& ctx, RowGrid* grid, QListWidget* modulos, QListWidget* opciones,
               QWidget* dialogParent);

    void reload();
    // Stores the row being edited; false when it was refused (already shown).
    bool storePending();

    void addUser();
    void deleteUser();
    void setPassword();

private:
    bool storeRow(int row);
    qint64 selectedUser() const;
    void fillModules();
    void fillOptions(QListWidgetItem* module);
    void fill(QListWidget* list, int padre);
    void toggled(QListWidgetItem* item);

    core::AppContext& ctx_;
    UserAccounts accounts_;
    PermissionTree tree_;
    RowGrid* grid_;
    QListWidget* modulos_;
    QListWidget* opciones_;
    QWidget* dialogParent_;
    bool filling_ = false;
};

}  // namespace morva::config
