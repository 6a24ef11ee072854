#pragma once

#include <QList>
#include <QString>

#include "pos/config/grids/RowGrid.h"

namespace morva::core {
class AppContext;
}

namespace morva::config {

enum class CellKind { Text, Whole, Number, YesNo };

struct TableColumn {
    QString column;
    QString caption;
    CellKind kind = CellKind::Text;
};

// A grid over every row of one table with an Id key (scale-label layouts,
// discounts). A row the database refuses is reported with its message and
// stays pending.
class TableGrid : public RowGrid {
    Q_OBJECT
public:
    TableGrid(core::AppContext& ctx, QString table, QList<TableColumn> columns, QString orderBy,
              QWidget* parent = nullptr);

    // Reads the rows again (the current one becomes the first).
    void reload();
    // Deletes the current row from the table after `question`; reloads either way.
    void removeCurrent(const QString& question);

private:
    bool store(int row);
    QVariant value(int row, int column) const;

    core::AppContext& ctx_;
    QString table_;
    QList<TableColumn> columns_;
    QString orderBy_;
};

}  // namespace morva::config
