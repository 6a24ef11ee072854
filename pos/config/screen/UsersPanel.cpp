/*
 * Connects the users grid with two checkable lists, the modules and the options under the clicked
 * module, for the user on the current row. Changing the row refills the modules, clicking a module
 * fills its options, and ticking an entry in either list stores the grant immediately. Names are
 * stored row by row through the grid's storeRow callback. A user id of 0 means that no stored user
 * is selected, and filling_ keeps programmatic changes to the lists from being taken for clicks.
 */
#include "pos/config/screen/UsersPanel.h"

#include <QHeaderView>
#include <QListWidget>

#include "pos/config/ConfigTexts.h"
#include "pos/config/grids/RowGrid.h"
#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/NewPasswordDialog.h"

namespace morva::config {
namespace {
// Item data role that carries the module id in both lists; fillOptions and toggled read it back.
constexpr int kModuleRole = Qt::UserRole + 1;
constexpr int kNombre = 0;
constexpr int kUsuario = 1;
}  // namespace

// The grid is the QObject parent, so the panel is destroyed together with it.
UsersPanel::UsersPanel(core::AppContext& ctx, RowGrid* grid, QListWidget* modulos, QListWidget* opciones,
                       QWidget* dialogParent)
    : QObject(grid),
      ctx_(ctx),
      accounts_(ctx),
      tree_(ctx),
      grid_(grid),
      modulos_(modulos),
      opciones_(opciones),
      dialogParent_(dialogParent) {
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Usuario")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->storeRow = [this](int row) { return storeRow(row); };
    // Only a change of row matters; moving between the two columns of one user keeps the options
    // on show.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int current, int, int previous, int) {
        if (current != previous) fillModules();
    });
    connect(modulos_, &QListWidget::itemClicked, this, &UsersPanel::fillOptions);
    connect(modulos_, &QListWidget::itemChanged, this, &UsersPanel::toggled);
    connect(opciones_, &QListWidget::itemChanged, this, &UsersPanel::toggled);
}

// Selecting the first cell can already refill the modules through currentCellChanged. The last
// call is still needed when there are no users, as no cell is selected then.
void UsersPanel::reload() {
    grid_->clearRows();
    const QList<UserRow> rows = accounts_.list();
    grid_->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        grid_->setText(r, kNombre, rows[r].Nombre);
        grid_->setText(r, kUsuario, rows[r].Usuario);
        grid_->setRowId(r, rows[r].Id);
    }
    if (!rows.isEmpty()) grid_->setCurrentCell(0, 0);
    fillModules();
}

bool UsersPanel::storePending() { return grid_->storePending(); }

bool UsersPanel::storeRow(int row) {
    UserRow user{grid_->rowId(row), grid_->text(row, kNombre), grid_->text(row, kUsuario)};
    if (const std::optional<QString> refused = accounts_.store(user)) {
        ctx_.messages().show(*refused, core::MessageKind::Warning);
        return false;
    }
    // The id is read back from user after store, so a new row that started with 0 takes on the id
    // it was given.
    grid_->setRowId(row, user.Id);
    // The lists show the current user, so storing another row leaves them alone.
    if (row == grid_->currentRow()) fillModules();
    return true;
}

// Gives 0 both without a current row and for a row not stored yet; callers treat the two alike.
qint64 UsersPanel::selectedUser() const {
    const int row = grid_->currentRow();
    return row >= 0 ? grid_->rowId(row) : 0;
}

void UsersPanel::addUser() { grid_->appendRow(); }

void UsersPanel::deleteUser() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    const qint64 id = grid_->rowId(row);
    try {
        // A row with id 0 has nothing to remove, and reload simply drops it. If remove returns
        // false the grid stays as it is.
        if (id == 0 || accounts_.remove(id)) reload();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

void UsersPanel::setPassword() {
    const qint64 id = selectedUser();
    if (id == 0) {
        ctx_.messages().show(QString::fromUtf8(texts::kUsuarioSinGuardar), core::MessageKind::Warning);
        return;
    }
    core::NewPasswordDialog dialog(grid_->text(grid_->currentRow(), kUsuario), dialogParent_,
                                   QString::fromUtf8(texts::kPasswordDelUsuario));
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog is already closed here, so after a mismatch nothing is stored and the user has to
    // start again.
    if (dialog.password() != dialog.confirmacion()) {
        ctx_.messages().show(core::texts::kPasswordsDistintos, core::MessageKind::Warning);
        return;
    }
    try {
        accounts_.setPassword(id, dialog.password());
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

void UsersPanel::fill(QListWidget* list, int padre) {
    // The items join the list on construction, so setting their data, flags and check state emits
    // itemChanged. Without the flag, toggled would write each grant back while it is being shown.
    filling_ = true;
    list->clear();
    try {
        for (const ModuleGrant& m : tree_.modules(padre, selectedUser())) {
            auto* item = new QListWidgetItem(m.Nombre, list);
            item->setData(kModuleRole, m.Id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(m.granted ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Reached after a DbError too, because the catch above swallows it; otherwise later clicks
    // would be ignored.
    filling_ = false;
}

// Parent 0 selects the top level. The options belonged to the module clicked before, possibly for
// another user, so they are emptied until a module is clicked again.
void UsersPanel::fillModules() {
    fill(modulos_, 0);
    // Set again because fill has just reset it.
    filling_ = true;
    opciones_->clear();
    filling_ = false;
}

void UsersPanel::fillOptions(QListWidgetItem* module) {
    if (module) fill(opciones_, module->data(kModuleRole).toInt());
}

// Serves both lists, as options carry their id in the same role as modules. Without a stored user
// it only warns and writes nothing.
void UsersPanel::toggled(QListWidgetItem* item) {
    if (filling_) return;
    const qint64 usuario = selectedUser();
    if (usuario == 0) {
        ctx_.messages().show(QString::fromUtf8(texts::kUsuarioSinGuardar), core::MessageKind::Warning);
        return;
    }
    try {
        tree_.setGranted(usuario, item->data(kModuleRole).toInt(), item->checkState() == Qt::Checked);
        // Runs only after the grant was stored, since a DbError skips it; the main window may be
        // null.
        if (ctx_.mainWindow()) ctx_.mainWindow()->AplicarPermisos();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::config
