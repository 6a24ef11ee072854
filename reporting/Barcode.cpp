/*
 * Turns a text into barcode rectangles by running zint in two steps, encoding and then vector
 * output, and dividing the result by the symbol's size. The zint symbol lives only during the
 * call; the caller gets plain rectangles it can stretch to a box of its own.
 */
#include "reporting/Barcode.h"

#include <zint.h>

#include <memory>

namespace morva::report {
namespace {

int symbologyOf(BarcodeType type) {
    switch (type) {
    case BarcodeType::Code128:
        return BARCODE_CODE128;
    case BarcodeType::Code39:
        return BARCODE_CODE39;
    case BarcodeType::Ean13:
        return BARCODE_EANX;
    case BarcodeType::Qr:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

// Frees the symbol on each way out, including the early returns.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

std::vector<QRectF> encodeBarcode(BarcodeType type, const QString& data, double& aspect) {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return {};
    symbol->symbology = symbologyOf(type);
    symbol->show_hrt = 0;  // the template prints the text itself where it wants it
    symbol->input_mode = UNICODE_MODE;
    if (type == BarcodeType::Qr) symbol->option_1 = 1;  // lowest error correction, as invoices use
    const QByteArray bytes = data.toUtf8();
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<int>(bytes.size()));
    // Statuses below ZINT_ERROR are warnings and let the symbol through.
    if (status >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return {};
    const zint_vector& vector = *symbol->vector;
    if (vector.width <= 0 || vector.height <= 0) return {};
    // A symbol 200 wide and 100 high gives 2; the early returns leave the caller's value
    // untouched.
    aspect = vector.width / vector.height;
    std::vector<QRectF> modules;
    for (const zint_vector_rect* rect = vector.rectangles; rect; rect = rect->next) {
        if (rect->colour > 0 && rect->colour != 7) continue;  // only foreground (or black) bars
        // In a symbol 200 wide, a bar at 50 with width 10 becomes 0.25 and 0.05.
        modules.emplace_back(rect->x / vector.width, rect->y / vector.height, rect->width / vector.width,
                             rect->height / vector.height);
    }
    return modules;
}

}  // namespace morva::report
