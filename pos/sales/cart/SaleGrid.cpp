#include "pos/sales/cart/SaleGrid.h"

namespace morva::sales {

const SaleRow& SaleGrid::titles() {
    static const SaleRow t = {QString(), "Cant.",   "Producto", "Precio",  "Total",   "Código/Externo",
                              "Exist.",  QString(), QString(),  QString(), "% Desc.", QString()};
    return t;
}

int SaleGrid::append(SaleRow row) {
    row[ColNumero] = QString::number(entryRow());
    rows_.append(std::move(row));
    return lineCount();
}

void SaleGrid::remove(int row) {
    rows_.removeAt(row - 1);
    // Column 0 stays with its row, so the numbers keep counting 1..n.
    for (int r = row; r <= lineCount(); ++r) rows_[r - 1][ColNumero] = QString::number(r);
}

}  // namespace morva::sales
