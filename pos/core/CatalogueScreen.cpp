/*
 * Builds a window around one editable grid and leads the buttons and the grid's pop-up menu to the
 * same two slots, so both ways behave alike. Adding only opens an empty row in the grid; deleting
 * first asks the derived screen through mayDelete().
 */
#include "pos/core/CatalogueScreen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"

namespace morva::core {

CatalogueScreen::CatalogueScreen(core::AppContext& ctx, const QString& caption, GridSource source,
                                 const QString& addCaption, const QString& deleteCaption)
    : ctx_(ctx) {
    setWindowTitle(caption);
    grid = new CatalogueGrid(ctx, std::move(source), this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    addButton = new QPushButton(addCaption);
    deleteButton = new QPushButton(deleteCaption);
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(addButton);
    buttons_->addWidget(deleteButton);
    buttons_->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons_);
    layout->addWidget(grid);

    auto* addAction = new QAction(addCaption, grid);
    auto* deleteAction = new QAction(deleteCaption, grid);
    // With this policy Qt builds the pop-up menu from the grid's own list of actions, in the order
    // they were added.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addAction(addAction);
    grid->addAction(deleteAction);
    connect(addButton, &QPushButton::clicked, this, &CatalogueScreen::add);
    connect(addAction, &QAction::triggered, this, &CatalogueScreen::add);
    connect(deleteButton, &QPushButton::clicked, this, &CatalogueScreen::remove);
    connect(deleteAction, &QAction::triggered, this, &CatalogueScreen::remove);
}

void CatalogueScreen::add() {
    grid->appendRow();
    grid->setFocus();
}

void CatalogueScreen::remove() {
    // currentRow() is -1 when no cell is current, so mayDelete() is asked only about a row that
    // exists.
    if (grid->currentRow() < 0) return;
    if (mayDelete()) grid->removeCurrent();
}

}  // namespace morva::core
