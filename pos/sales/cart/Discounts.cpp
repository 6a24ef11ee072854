// Named discounts written as a percent into the lines.
#include "common/Decimal.h"
#include "pos/sales/cart/SaleCart.h"
#include "schema/Database.h"

namespace morva::sales {

// Only the percent cells are written here; amounts and totals wait for ActualizaSuma() at the end,
// so each path must reach it. With selectedRow 0 the percent goes to the whole cart and into
// DescuentoGeneral; with a row it changes that line alone and DescuentoGeneral keeps its value.
void SaleCart::Descuento(int id, int selectedRow) {
    const bool oneLine = selectedRow != 0;
    if (id == kNoDiscount) {
        if (oneLine) {
            if (grid.isLine(selectedRow)) grid.setCell(selectedRow, ColDescuento, QStringLiteral("0"));
        } else {
            for (int row = 1; row <= grid.lineCount(); ++row) grid.setCell(row, ColDescuento, QStringLiteral("0"));
            DescuentoGeneral = QStringLiteral("0");
            chosenDiscountId = 0;
        }
    } else {
        const QVariant percent = ctx_.db.scalar(
            QStringLiteral("SELECT Descuento FROM tbl_app_descuentos WHERE Id = :id"), {{"id", id}});
        // A null percent counts as 0, and the id is still recorded as the chosen one.
        chosenDiscountPercent = percent.isNull() ? 0.0 : percent.toDouble();
        chosenDiscountId = id;
        const QString text = QString::fromStdString(plainText(*chosenDiscountPercent));
        if (oneLine) {
            // Top-up lines take no discount, whether picked alone or reached by the loop below.
            if (grid.isLine(selectedRow) && !grid.isTopUpLine(selectedRow))
                grid.setCell(selectedRow, ColDescuento, text);
        } else {
            DescuentoGeneral = text;
            for (int row = 1; row <= grid.lineCount(); ++row)
                if (!grid.isTopUpLine(row)) grid.setCell(row, ColDescuento, text);
        }
    }
    ActualizaSuma();
}

}  // namespace morva::sales
