#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QSqlQuery;
class QTableWidget;

namespace morva::reports {

// A column of a read-only finance list: the field shown and how.
struct ShownColumn {
    enum class Format { Text, Money, Date, DateTime };
    QString field;
    QString caption;
    Format format = Format::Text;
};

// The colour of a whole row, or nothing for the grid's own.
using RowColour = std::function<std::optional<QColor>(const QVariantMap& row)>;

// Makes `grid` a read-only list with whole-row selection and `columns` as its titles.
void setUpList(QTableWidget* grid, const QList<ShownColumn>& columns);
// Fills the list with the query's rows; each row keeps every field of its record.
void showRows(QTableWidget* grid, QSqlQuery& rows, const QList<ShownColumn>& columns, const RowColour& colour = {});
// The fields of the current row; empty when there is none.
QVariantMap currentRow(const QTableWidget* grid);

}  // namespace morva::reports
