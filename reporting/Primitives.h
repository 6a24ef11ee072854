#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "reporting/Template.h"

namespace morva::report {

// What a laid-out page holds: positioned shapes in millimetres from the
// page's top-left corner, ready for any back-end.
struct TextItem {
    QRectF rect;
    QString text;
    FontSpec font;
    HAlign align = HAlign::Left;
    bool wrap = false;
    bool border = false;
};
struct LineItem {
    QPointF from, to;
    double width = 0.3;
};
struct RectItem {
    QRectF rect;
    double lineWidth = 0.3;
    QColor fill;
};
struct ImageItem {
    QRectF rect;
    QImage image;
};
// A barcode or QR code as dark modules, each a rectangle in fractions of
// the item's rect; no modules means the data could not be encoded.
struct BarcodeItem {
    QRectF rect;
    BarcodeType type = BarcodeType::Code128;
    QString data;
    std::vector<QRectF> modules;
};
using Item = std::variant<TextItem, LineItem, RectItem, ImageItem, BarcodeItem>;

struct Page {
    double width = 0, height = 0;
    std::vector<Item> items;
};

struct Document {
    std::vector<Page> pages;
};

// One line per item, for tests and for reading a layout:
//   text 10.0 20.0 50.0 5.0 "Abarrotes"
//   line 10.0 20.0 200.0 20.0
//   rect 10.0 20.0 50.0 5.0
//   image 10.0 20.0 30.0 30.0
//   barcode code128 10.0 20.0 60.0 15.0 "000000123"
QStringList describe(const Page& page);

}  // namespace morva::report
