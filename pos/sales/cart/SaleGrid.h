#pragma once

#include <QList>
#include <QString>
#include <array>

namespace morva::sales {

// Columns of the sale grid. Other screens read and write the grid by these
// numbers, so they never change.
enum Col {
    ColNumero = 0,       // line number
    ColCantidad = 1,     // quantity text
    ColProducto = 2,     // name; "Descuento -->" on an offer's discount line
    ColPrecio = 3,       // unit price with taxes, after the line discount (money)
    ColTotal = 4,        // line total with taxes, after the line discount (money)
    ColCodigo = 5,       // "id/barcode"; "0" on generic and e-wallet lines
    ColExistencia = 6,   // stock when the line was added
    ColPrecioBase = 7,   // base unit price without taxes, before the discount
    ColId = 8,           // product id or a special code ("0", "00", "000", "-1")
    ColOferta = 9,       // offer mark, empty when none
    ColDescuento = 10,   // discount percent, "0" when none
    ColMovimiento = 11,  // top-up movement id, empty when none
    ColumnCount = 12
};

inline const QString kDiscountLineName = QStringLiteral("Descuento -->");

using SaleRow = std::array<QString, ColumnCount>;

// The lines of a sale as the grid shows them: rows 1..lineCount(), every cell
// text. Row 0 holds the titles and the row after the last line is the empty
// entry row; neither is stored here.
class SaleGrid {
public:
    static const SaleRow& titles();

    int lineCount() const { return static_cast<int>(rows_.size()); }
    bool isLine(int row) const { return row >= 1 && row <= lineCount(); }
    // The entry row: where the next line is written.
    int entryRow() const { return lineCount() + 1; }

    const QString& cell(int row, int col) const { return rows_.at(row - 1)[col]; }
    void setCell(int row, int col, const QString& text) { rows_[row - 1][col] = text; }
    const SaleRow& line(int row) const { return rows_.at(row - 1); }

    // Writes a line into the entry row (its number set to the row) and returns the row.
    int append(SaleRow row);
    // Removes a line; the lines below move up and keep numbering 1..n.
    void remove(int row);
    void clear() { rows_.clear(); }

    bool isDiscountLine(int row) const { return cell(row, ColProducto) == kDiscountLineName; }
    bool isTopUpLine(int row) const { return !cell(row, ColMovimiento).isEmpty(); }

private:
    QList<SaleRow> rows_;
};

}  // namespace morva::sales
