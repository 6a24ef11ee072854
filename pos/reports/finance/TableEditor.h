#pragma once

#include <QList>
#include <QSqlTableModel>
#include <QStringList>

class QTableView;

namespace morva::db {
class Database;
}

namespace morva::reports {

// An editable grid over every row of one table: the user types in the
// cells and Enter stores the row being edited; a row the database refuses
// stays being edited. The Id is never shown.
class TableEditor : public QSqlTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        bool readOnly = false;
    };

    TableEditor(db::Database& db, QTableView* view, const QString& table, const QList<Column>& columns);

    // An empty row at the end, current and being typed in.
    void append();
    // Stores what was typed; false when the database refused it.
    bool post();
    // Deletes the current row (nothing when there is none or it is not stored).
    void removeCurrent();
    // The current row's Id; 0 when there is none.
    int currentId() const;

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* view_;
    QList<int> readOnly_;
};

}  // namespace morva::reports
