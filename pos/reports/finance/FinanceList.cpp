/*
 * Runs one statement at a time into a grid and remembers its text, so that sorting and printing
 * work from the list on screen. The constructor routes header clicks to sortBy; showFiltered and
 * sortBy both end in show, which stores the statement that printRequest later hands on.
 */
#include "pos/reports/finance/FinanceList.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>

#include "schema/Database.h"

namespace morva::reports {

FinanceList::FinanceList(db::Database& db, QTableWidget* grid, QList<ShownColumn> columns, const QString& base,
                         QStringList sortColumns, RowColour colour)
    : QObject(grid),
      filter(db.dialect(), base, QStringLiteral("a.fecha")),
      db_(db),
      grid_(grid),
      columns_(std::move(columns)),
      sortColumns_(std::move(sortColumns)),
      colour_(std::move(colour)) {
    setUpList(grid, columns_);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &FinanceList::sortBy);
}

void FinanceList::show(const QString& sql) {
    shown_ = sql;
    QSqlQuery rows = db_.exec(sql, filter.params());
    showRows(grid_, rows, columns_, colour_);
}

void FinanceList::showFiltered() { show(filter.filtered()); }

void FinanceList::sortBy(int column) {
    // value() gives an empty string for a column beyond the list, so a click there changes
    // nothing.
    const QString by = sortColumns_.value(column);
    if (!by.isEmpty()) show(filter.sortedBy(by));
}

ReportRequest FinanceList::printRequest(const QString& templateName, const QString& dataset) const {
    ReportRequest request;
    request.templateName = templateName;
    request.add(dataset, shown_, filter.params());
    return request;
}

}  // namespace morva::reports
