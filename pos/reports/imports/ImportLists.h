#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::reports {

// One drop-down list of the import window: the field it feeds, its "X"
// button and the column of Tbl_Hist_ImportacionExcel that remembers it
// (empty: not remembered).
struct ImportList {
    QString list;
    QString label;
    QString clearButton;
    QString memory;
};

const QList<ImportList>& productLists();
const QList<ImportList>& customerLists();

// For each list with a choice, the index of the sheet column chosen.
using ColumnChoice = QHash<QString, int>;

// The remembered column name of each list of `lists` that has a memory column,
// from the one memory row (empty when there is none yet).
QHash<QString, QString> rememberedColumns(db::Database& db, const QList<ImportList>& lists);
// Stores the chosen column name of each list of `lists` ("" for none) in the
// memory row, adding the row when the table is empty.
void rememberColumns(db::Database& db, const QList<ImportList>& lists, const QHash<QString, QString>& chosen);

}  // namespace morva::reports
