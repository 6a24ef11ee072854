#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTableWidget>

#include "common/MexicanFormat.h"

namespace morva::aftersales {

// The grids' texts: amounts as "$1,234.56", dates as dd/mm/yyyy.
inline QString moneyCell(double amount) { return QString::fromStdString(mx::money(amount)); }
inline QString dateCell(const QDateTime& at) { return at.toString(QStringLiteral("dd/MM/yyyy")); }

// Writes row `row` of a read-only grid.
inline void setRow(QTableWidget* grid, int row, const QStringList& cells) {
    for (int col = 0; col < cells.size(); ++col) grid->setItem(row, col, new QTableWidgetItem(cells[col]));
}

}  // namespace morva::aftersales
