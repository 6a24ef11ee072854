#pragma once

#include <QWidget>

#include "pos/core/CatalogueGrid.h"

class QHBoxLayout;
class QPushButton;

namespace morva::core {

class AppContext;

// A catalogue child window: one editable grid over a table with an add and a
// delete button (also on the grid's pop-up menu). Screens say what a deletion
// must check and ask.
class CatalogueScreen : public QWidget {
    Q_OBJECT
public:
    CatalogueGrid* grid;
    QPushButton* addButton;
    QPushButton* deleteButton;

    // Adds an empty row and puts the focus in the grid.
    void add();
    // Deletes the current row when the screen agrees.
    void remove();

protected:
    CatalogueScreen(core::AppContext& ctx, const QString& caption, GridSource source, const QString& addCaption,
                    const QString& deleteCaption);
    // True when the current row may go (after any question).
    virtual bool mayDelete() = 0;

    core::AppContext& ctx_;
    QHBoxLayout* buttons_;
};

}  // namespace morva::core
