/*
 * Writes a page out as text, one string per item in painting order. describe visits each item with
 * Describer, which builds on the helpers for numbers, boxes and barcode names.
 */
#include "reporting/Primitives.h"

namespace morva::report {
namespace {

// Fixed to one decimal with a point whatever the locale, so 12.34 gives "12.3" and differences too
// small to show do not alter a description.
QString mm(double value) { return QString::number(value, 'f', 1); }

QString box(const QRectF& rect) {
    return mm(rect.x()) + u' ' + mm(rect.y()) + u' ' + mm(rect.width()) + u' ' + mm(rect.height());
}

QString typeName(BarcodeType type) {
    switch (type) {
    case BarcodeType::Code128:
        return QStringLiteral("code128");
    case BarcodeType::Code39:
        return QStringLiteral("code39");
    case BarcodeType::Ean13:
        return QStringLiteral("ean13");
    case BarcodeType::Qr:
        return QStringLiteral("qr");
    }
    return {};
}

// Needs an overload for each type in Item, or std::visit does not compile. Fonts, line widths,
// fills and image contents are left out, so two pages differing only in those read the same.
struct Describer {
    QString operator()(const TextItem& item) const {
        return QStringLiteral("text %1 \"%2\"").arg(box(item.rect), item.text);
    }
    QString operator()(const LineItem& item) const {
        return QStringLiteral("line %1 %2 %3 %4")
            .arg(mm(item.from.x()), mm(item.from.y()), mm(item.to.x()), mm(item.to.y()));
    }
    QString operator()(const RectItem& item) const { return QStringLiteral("rect ") + box(item.rect); }
    QString operator()(const ImageItem& item) const { return QStringLiteral("image ") + box(item.rect); }
    QString operator()(const BarcodeItem& item) const {
        return QStringLiteral("barcode %1 %2 \"%3\"").arg(typeName(item.type), box(item.rect), item.data);
    }
};

}  // namespace

QStringList describe(const Page& page) {
    QStringList lines;
    for (const Item& item : page.items) lines << std::visit(Describer{}, item);
    return lines;
}

}  // namespace morva::report
