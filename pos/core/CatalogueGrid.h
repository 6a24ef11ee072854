#pragma once

#include <QList>
#include <QTableWidget>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "pos/core/FieldKind.h"

namespace morva::core {

class AppContext;

struct GridColumn {
    GridColumn(QString stored, QString title, FieldKind fieldKind = FieldKind::Text)
        : column(std::move(stored)), caption(std::move(title)), kind(fieldKind) {}
    // A value shown, never stored, read by `select`.
    static GridColumn shown(QString caption, QString select, FieldKind kind = FieldKind::Text) {
        GridColumn c(QString(), std::move(caption), kind);
        c.select = std::move(select);
        return c;
    }

    QString column;  // stored column; empty for a shown-only value
    QString caption;
    FieldKind kind = FieldKind::Text;
    QString select;  // what is read, when it is not the column itself
};

// What a catalogue grid edits: rows of one table with an Id key, optionally
// narrowed by a condition, with values every stored row takes (Producto).
struct GridSource {
    GridSource(QString tableName, QList<GridColumn> gridColumns)
        : table(std::move(tableName)), columns(std::move(gridColumns)) {}

    QString table;
    QList<GridColumn> columns;
    QString where;  // "Producto = :producto", bound from `params`
    QVariantMap params;
    QString orderBy;
    QVariantMap fixed;  // columns set on every row stored
};

// An editable grid over a table, stored row by row: Enter stores the row
// being edited (a new row gets its Id from the database). A row the database
// refuses is reported and stays being edited.
class CatalogueGrid : public QTableWidget {
    Q_OBJECT
public:
    CatalogueGrid(core::AppContext& ctx, GridSource source, QWidget* parent = nullptr);

    // Reads the rows again.
    void reload();
    void setSource(GridSource source);
    GridSource& source() { return source_; }
    // An empty row at the end, current, for the user to type in.
    void appendRow();
    // Stores the current row when it was edited; false when the database refused it.
    bool storeCurrent();
    // The Id of the current row; 0 for none or a row not stored yet.
    qint64 currentId() const;
    QVariant value(int row, const QString& column) const;
    void removeCurrent();  // deletes the current row from the table

    // Replaces the plain insert/update of a row: gets the row's Id (0 when
    // new), the values read from the grid and the values it had when read.
    std::function<void(qint64 id, const QVariantMap& values, const QVariantMap& before)> storeRow;
    // Rows may not be added (stock rows).
    bool allowNewRows = true;
    // Shown only: nothing is edited or stored.
    void setReadOnly(bool readOnly);

signals:
    void rowStored(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    struct RowState {
        qint64 id = 0;
        QVariantMap stored;
    };
    QVariantMap read(int row) const;
    bool edited(int row) const;
    void store(qint64& id, const QVariantMap& values);
    void showRow(int row, const QVariantMap& values);

    core::AppContext& ctx_;
    GridSource source_;
    QList<RowState> rows_;
    bool readOnly_ = false;
};

}  // namespace morva::core
