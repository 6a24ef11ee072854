/*
 * Fills a pair of tables, documents above and the lines of the current document below, from two
 * queries supplied by the owner. Moving through the upper table runs showLines, which reads the Id
 * back from the first column's text and queries again.
 */
#include "pos/goods/stock/HistoryLists.h"

#include <QDateTime>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>

namespace morva::goods {
namespace {

// Only date-time values get the day-first format; a date that arrives as text is shown unchanged.
QString shown(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return value.toString();
}

void fill(QTableWidget* grid, QSqlQuery query, const QStringList& titles) {
    grid->clearContents();
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setRowCount(0);
    while (query.next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < titles.size(); ++c) grid->setItem(row, c, new QTableWidgetItem(shown(query.value(c))));
    }
}

}  // namespace

HistoryLists::HistoryLists(const QString& action, const QStringList& documentTitles, QStringList lineTitles,
                           QWidget* parent)
    : QWidget(parent), lineTitles_(std::move(lineTitles)) {
    setupUi(this);
    BtnAccion->setText(action);
    Grid1->setColumnCount(int(documentTitles.size()));
    Grid1->setHorizontalHeaderLabels(documentTitles);
    Grid1->verticalHeader()->hide();
    Grid2->verticalHeader()->hide();
    connect(Grid1, &QTableWidget::currentCellChanged, this, &HistoryLists::showLines);
}

void HistoryLists::reload() {
    QStringList titles;
    for (int c = 0; c < Grid1->columnCount(); ++c) titles << Grid1->horizontalHeaderItem(c)->text();
    // Emptying and refilling the table moves the current cell, and each move would query the
    // lines. Signals stay blocked and showLines is called once at the end instead.
    const QSignalBlocker quiet(Grid1);
    fill(Grid1, documents(), titles);
    if (Grid1->rowCount() > 0) Grid1->setCurrentCell(0, 0);
    showLines();
}

qint64 HistoryLists::selectedId() const {
    const int row = Grid1->currentRow();
    // No current row, or text that is not a number, gives 0, which showLines treats as no
    // document.
    if (row < 0 || !Grid1->item(row, 0)) return 0;
    return Grid1->item(row, 0)->text().toLongLong();
}

void HistoryLists::showLines() {
    const qint64 id = selectedId();
    if (id == 0) {
        Grid2->setRowCount(0);
        Grid2->setColumnCount(int(lineTitles_.size()));
        Grid2->setHorizontalHeaderLabels(lineTitles_);
        return;
    }
    fill(Grid2, linesOf(id), lineTitles_);
}

}  // namespace morva::goods
