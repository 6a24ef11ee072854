#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "pos/domain/ChoiceLists.h"

class QCheckBox;
class QListWidget;

namespace morva::db {
class Database;
}

namespace morva::reports {

// A check list of catalogue rows with its "Seleccionar Todos" box. Beside the
// shown names it keeps the Id of each row, so reports filter by ids, never
// by the texts.
class CheckList : public QWidget {
    Q_OBJECT
public:
    CheckList(const QString& listName, const QString& allName, const QString& allCaption, QWidget* parent = nullptr);

    void fill(const QList<domain::Choice>& rows);
    // Puts a row of its own at the top of the list.
    void insertFirst(int id, const QString& name);
    QList<int> checkedIds() const;
    // The names of the ticked rows, for the one list that filters by name.
    QStringList checkedNames() const;
    const QList<int>& ids() const { return ids_; }

    QListWidget* list() const { return list_; }
    QCheckBox* all() const { return all_; }

private:
    void checkAll(bool checked);

    QListWidget* list_;
    QCheckBox* all_;
    QList<int> ids_;
};

}  // namespace morva::reports
