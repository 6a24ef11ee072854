// The in-cell price editor: special prices, generic lines and e-wallet credits.
#include "common/Decimal.h"
#include "pos/core/PermissionModules.h"
#include "pos/sales/cart/SaleCart.h"

namespace morva::sales {

std::optional<QString> SaleCart::openPriceEditor(int row) {
    if (!grid.isLine(row) || grid.isTopUpLine(row) || grid.isDiscountLine(row)) return std::nullopt;
    // The flag allows a single opening: it is cleared here even if the permission alone would have
    // been enough.
    const bool manual = PrecioManual;
    PrecioManual = false;
    // Without the permission, only a line with code "0" or the flag just read opens the editor.
    if (!ctx_.permissions.Activado(core::permission::kEditPrice) && grid.cell(row, ColCodigo) != QLatin1String("0") &&
        !manual)
        return std::nullopt;
    QString text = grid.cell(row, ColPrecio);
    text.remove(QLatin1Char(','));
    // Drops the currency sign in front, so "$1,250.00" is edited as "1250.00".
    return text.mid(1);
}

void SaleCart::priceEdited(int row, const QString& text) {
    double typed = 0;
    // Text that is no number yet is ignored, so the line keeps its last valid price during typing.
    if (!grid.isLine(row) || !parseNumber(text.trimmed().toStdString(), typed)) return;
    const LineTaxes taxes = catalog_.lineTaxes(grid.cell(row, ColId));
    // With this setting on, the typed figure is the base price itself.
    if (core::isOne(ctx_.settings.ConfPrecioEspecialSIVA)) {
        grid.setCell(row, ColPrecioBase, text.trimmed());
    } else {
        const double withoutIva = taxes.taxed ? typed / (1 + IVAConf / 100) : typed;
        const double e = taxes.IEPS > 0 ? taxes.IEPS / 100 : 0;
        const double h = taxes.ISH > 0 ? taxes.ISH / 100 : 0;
        // Otherwise the typed price includes the taxes and is undone in the reverse order of
        // lineAmounts(): 125.28 with IVA 16 and IEPS 8 gives 108, then 100.
        grid.setCell(row, ColPrecioBase, QString::fromStdString(plainText(withoutIva / (1 + e + h))));
    }
    ActualizaSuma();
}

// Both flags are used up by one Enter. A result of 0 means that no courtesy line was added.
int SaleCart::priceEntered(int row, QString text) {
    if (genericosiva) {
        // A generic line typed without IVA keeps the typed amount as its base price.
        genericosiva = false;
        double typed = 0;
        if (!core::isOne(ctx_.settings.ConfPrecioEspecialSIVA) && parseNumber(text.trimmed().toStdString(), typed)) {
            // IVA is added because priceEdited() takes it out again on a taxed line: 100 typed at
            // 16 percent becomes "116.00" and ends as a base price of 100.
            text = QString::fromStdString(fixedText(typed * (1 + IVAConf / 100), 2));
            priceEdited(row, text);
        }
    }
    if (!Monederoscosto) return 0;

    // A courtesy credit: a line that takes the credit's amount back off the sale.
    Monederoscosto = false;
    SaleRow line;
    line[ColCantidad] = QStringLiteral("1");
    line[ColProducto] = QStringLiteral("Cortesía Abono Monedero Electrónico");
    line[ColPrecio] = line[ColTotal] = QStringLiteral("-$") + text;
    line[ColCodigo] = line[ColExistencia] = QStringLiteral("0");
    line[ColPrecioBase] = QStringLiteral("-") + text;
    // Id "0" has no product and no taxes, so the negative base price is not increased by any.
    line[ColId] = QStringLiteral("0");
    const int courtesyRow = grid.append(line);
    codeBox.clear();
    quantityBox = QStringLiteral("1");
    ActualizaSuma();
    return courtesyRow;
}

}  // namespace morva::sales
