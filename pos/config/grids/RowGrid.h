#pragma once

#include <QTableWidget>
#include <functional>

namespace morva::config {

// A grid edited row by row: a row changed by the user is stored by Enter or
// when the user moves to another row. Each row keeps the Id of its stored
// row (0 until stored).
class RowGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit RowGrid(QWidget* parent = nullptr);

    // Stores one row; false when it was refused (it stays pending).
    std::function<bool(int row)> storeRow;
    // The Delete key outside an edit, when set.
    std::function<void()> deleteRequested;

    // An empty row at the end, current, for the user to type in.
    void appendRow();
    // Stores the pending row, if any; false when it was refused.
    bool storePending();
    bool hasPending() const { return pending_ >= 0; }

    qint64 rowId(int row) const;
    void setRowId(int row, qint64 id);
    // Shows the rows again without anything pending.
    void clearRows();
    // Sets a cell's text without making the row pending.
    void setText(int row, int column, const QString& text);
    QString text(int row, int column) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cellEdited(QTableWidgetItem* item);
    void rowLeft(int current, int previous);

    int pending_ = -1;
    bool filling_ = false;
};

}  // namespace morva::config
