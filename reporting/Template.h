#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "reporting/Expression.h"

namespace morva::report {

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class BarcodeType { Code128, Code39, Ean13, Qr };

// An object of a band. Positions are millimetres from the band's top-left.
struct ReportObject {
    enum class Kind { Text, Line, Rect, Picture, Barcode };
    Kind kind = Kind::Text;
    int line = 0;  // line in the template file
    double x = 0, y = 0, width = 0, height = 0;
    double x2 = 0, y2 = 0;  // end point of a line
    ExprPtr visible;        // null: always
    // Text: the shown text. Barcode: its data. Picture: an image value (a
    // stored image's bytes or a QImage variable) when `file` is empty.
    TextExpression content;
    QString format;
    FontSpec font;
    HAlign align = HAlign::Left;
    bool grow = false;  // text: the band grows to fit wrapped text
    bool border = false;
    double lineWidth = 0.3;
    QColor fill;   // rectangle fill; invalid: none
    QString file;  // picture file, relative to the company folder
    BarcodeType barcode = BarcodeType::Code128;
};

struct Band {
    int line = 0;
    double height = 0;
    ExprPtr visible;
    std::vector<ReportObject> objects;
};

// Header and footer printed when the value of `field` changes.
struct Group {
    QString field;
    std::optional<Band> header;
    std::optional<Band> footer;
};

// The rows of one dataset, with their column header and groups (outer first).
struct DataBlock {
    QString dataset;
    int limit = 0;    // 0: every row
    int columns = 1;  // rows side by side across the page (labels), then down
    std::optional<Band> columnHeader;
    std::vector<Group> groups;
    Band row;
};

struct PageSetup {
    double width = 215.9, height = 279.4;  // Letter, portrait
    bool growing = false;                  // ticket paper: one page as tall as its content
    double left = 10, top = 10, right = 10, bottom = 10;
};

struct Template {
    QString name;
    PageSetup page;
    std::optional<Band> title, pageHeader, summary, pageFooter;
    std::vector<DataBlock> blocks;
};

}  // namespace morva::report
