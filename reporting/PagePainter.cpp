/*
 * Turns laid-out pages into QPainter calls. paintDocument opens a paged device, gives each page
 * its own size and hands it to paintPage, which visits the page's items in list order, so a later
 * item covers an earlier one. Layout stays in millimetres until this point, where one scale factor
 * converts positions and line widths to device pixels.
 */
#include "reporting/PagePainter.h"

#include <QPageLayout>
#include <QPageSize>

#include "reporting/TextMetrics.h"

namespace morva::report {
namespace {

// The painter's pen, brush and font carry over from item to item, so each overload sets the ones
// it depends on.
class ItemPainter {
public:
    ItemPainter(QPainter& painter, double scale) : painter_(painter), scale_(scale) {}

    void operator()(const TextItem& item) const {
        const QRectF rect = px(item.rect);
        painter_.setFont(qtFont(item.font));
        painter_.setPen(QPen(Qt::black, 0));
        // Wrapped text flows down from the top of its box; a single line is centred vertically in
        // it.
        int flags = item.wrap ? (Qt::TextWordWrap | Qt::AlignTop) : (Qt::TextSingleLine | Qt::AlignVCenter);
        flags |= item.align == HAlign::Right    ? Qt::AlignRight
                 : item.align == HAlign::Center ? Qt::AlignHCenter
                                                : Qt::AlignLeft;
        painter_.drawText(rect, flags, item.text);
        if (item.border) {
            painter_.setPen(QPen(Qt::black, 0.2 * scale_));
            painter_.drawRect(rect);
        }
    }
    void operator()(const LineItem& item) const {
        painter_.setPen(QPen(Qt::black, item.width * scale_));
        painter_.drawLine(item.from * scale_, item.to * scale_);
    }
    void operator()(const RectItem& item) const {
        painter_.setPen(item.lineWidth > 0 ? QPen(Qt::black, item.lineWidth * scale_) : QPen(Qt::NoPen));
        painter_.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter_.drawRect(px(item.rect));
        // Text borders are drawn with drawRect without setting a brush, so a fill left here would
        // cover the text of a later bordered item.
        painter_.setBrush(Qt::NoBrush);
    }
    void operator()(const ImageItem& item) const { painter_.drawImage(px(item.rect), item.image); }
    void operator()(const BarcodeItem& item) const {
        const QRectF rect = px(item.rect);
        if (item.modules.empty()) {  // data the symbology refuses: show it rather than nothing
            painter_.setFont(qtFont(FontSpec{}));
            painter_.setPen(Qt::black);
            painter_.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, item.data);
            return;
        }
        // Modules are fractions of the item's box: with a box at x 20 and 200 pixels wide, a
        // module at 0.25 starts at pixel 70.
        for (const QRectF& module : item.modules)
            painter_.fillRect(QRectF(rect.x() + module.x() * rect.width(), rect.y() + module.y() * rect.height(),
                                     module.width() * rect.width(), module.height() * rect.height()),
                              Qt::black);
    }

private:
    QRectF px(const QRectF& mm) const {
        return QRectF(mm.x() * scale_, mm.y() * scale_, mm.width() * scale_, mm.height() * scale_);
    }

    QPainter& painter_;
    double scale_;
};

QPageLayout layoutOf(const Page& page) {
    // The orientation stays Portrait because width and height already give the shape, and the zero
    // margins keep the origin at the paper's corner.
    return QPageLayout(QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double pixelsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const ItemPainter draw(painter, pixelsPerMm);
    for (const Item& item : page.items) std::visit(draw, item);
    painter.restore();
}

// At 600 dpi the scale is 600 / 25.4 = 23.6 pixels per mm, so an item 10 mm in lands near pixel
// 236. A document without pages succeeds without opening the device.
bool paintDocument(QPagedPaintDevice& device, const Document& document) {
    if (document.pages.empty()) return true;
    device.setPageLayout(layoutOf(document.pages.front()));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            // The new layout must be set before newPage, which starts the page with it; the first
            // page gets its layout before begin.
            device.setPageLayout(layoutOf(document.pages[i]));
            device.newPage();
        }
        // The device's resolution may differ by axis only on odd printers; x decides.
        paintPage(painter, document.pages[i], device.logicalDpiX() / 25.4);
    }
    return painter.end();
}

}  // namespace morva::report
