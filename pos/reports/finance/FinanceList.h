#pragma once

#include <QObject>
#include <QStringList>

#include "pos/reports/ReportRequest.h"
#include "pos/reports/finance/ListFilter.h"
#include "pos/reports/finance/RowsGrid.h"

class QTableWidget;

namespace morva::db {
class Database;
}

namespace morva::reports {

// A filtered finance list: the grid, its filter and the statement last shown,
// which a column-title click sorts and "Imprimir" prints.
class FinanceList : public QObject {
    Q_OBJECT
public:
    // `sortColumns`: per grid column what a click on its title orders by (empty: nothing).
    FinanceList(db::Database& db, QTableWidget* grid, QList<ShownColumn> columns, const QString& base,
                QStringList sortColumns, RowColour colour);

    ListFilter filter;
    // Shows the rows of the filter as it stands, newest first.
    void showFiltered();
    void sortBy(int column);
    // The report of the list as shown.
    ReportRequest printRequest(const QString& templateName, const QString& dataset) const;

private:
    void show(const QString& sql);

    db::Database& db_;
    QTableWidget* grid_;
    QList<ShownColumn> columns_;
    QStringList sortColumns_;
    RowColour colour_;
    QString shown_;
};

}  // namespace morva::reports
