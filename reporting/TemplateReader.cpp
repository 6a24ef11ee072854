/*
 * Turns the XML of a report into a checked Template that the layout can use. Text is first parsed
 * into nodes, then one reader walks them from the report through pages, data blocks and bands down
 * to objects, checking each value as it is stored. Unknown elements, unknown attributes and bad
 * values are refused, and the first fault ends the reading with a ReportError that gives the file
 * name and line. The one state carried through the walk is the default font, taken from the root
 * before its children are read.
 */
#include "reporting/TemplateReader.h"

#include "reporting/ReportError.h"
#include "reporting/ValueFormat.h"

namespace morva::report {
namespace {

// Serves one template: defaultFont_ is changed by read and is not reset, so a second read would
// inherit the first one's font.
class Reader {
public:
    explicit Reader(const QString& fileName) : fileName_(fileName) {}

    Template read(const XmlNode& root) {
        if (root.tag != u"report") fail(root, QStringLiteral("el elemento principal debe ser <report>"));
        allow(root, {"name", "font", "size"});
        Template report;
        report.name = root.attribute(QStringLiteral("name"));
        // These must be set before the loop, because text objects copy the default font as they
        // are read. An absent attribute leaves the built-in family or size.
        defaultFont_.family = root.attribute(QStringLiteral("font"), defaultFont_.family);
        defaultFont_.size = number(root, "size", defaultFont_.size);
        // Children may come in any order. A repeated page or band replaces the earlier one, while
        // data blocks add up in document order.
        for (const XmlNode& child : root.children) {
            if (child.tag == u"page") report.page = page(child);
            else if (child.tag == u"title") report.title = band(child);
            else if (child.tag == u"pageHeader") report.pageHeader = band(child);
            else if (child.tag == u"summary") report.summary = band(child);
            else if (child.tag == u"pageFooter") report.pageFooter = band(child);
            else if (child.tag == u"data") report.blocks.push_back(block(child));
            else unknown(child);
        }
        return report;
    }

private:
    // Being noreturn lets the functions that end in a failed choice, such as align, compile
    // without a final return.
    [[noreturn]] void fail(const XmlNode& node, const QString& detail) const {
        throw ReportError(
            QStringLiteral("Error en la plantilla \"%1\", línea %2: %3.").arg(fileName_).arg(node.line).arg(detail));
    }
    [[noreturn]] void unknown(const XmlNode& node) const {
        fail(node, QStringLiteral("elemento desconocido <%1>").arg(node.tag));
    }

    // Refusing unknown names makes a misspelt attribute an error instead of a setting silently
    // ignored. The comparison is case-sensitive, so "Height" is not "height".
    void allow(const XmlNode& node, std::initializer_list<const char*> names) const {
        for (const auto& [key, value] : node.attributes) {
            bool known = false;
            for (const char* name : names) known = known || key == QLatin1String(name);
            if (!known) fail(node, QStringLiteral("atributo desconocido \"%1\" en <%2>").arg(key, node.tag));
        }
    }

    // An absent attribute gives the fallback unchecked, but one that is present must be a number
    // from -10000 to 10000. That range also lets callers convert the result to int without
    // overflow.
    double number(const XmlNode& node, const char* name, double fallback) const {
        if (!node.has(QLatin1String(name))) return fallback;
        double value = 0;
        if (!toNumber(node.attribute(QLatin1String(name)), value) || value < -10000 || value > 10000)
            fail(node, QStringLiteral("el atributo \"%1\" debe ser un número").arg(QLatin1String(name)));
        return value;
    }

    bool flag(const XmlNode& node, const char* name) const {
        const QString value = node.attribute(QLatin1String(name), QStringLiteral("false"));
        // Just the two lowercase words pass; "True", "1" and an empty value are faults.
        if (value != u"true" && value != u"false")
            fail(node, QStringLiteral("el atributo \"%1\" debe ser true o false").arg(QLatin1String(name)));
        return value == u"true";
    }

    // The expression is compiled now, so a syntax fault surfaces when the template is read and not
    // when it is printed. The parser's message is thrown again with the template name and line
    // added.
    ExprPtr condition(const XmlNode& node) const {
        if (!node.has(QStringLiteral("visible"))) return nullptr;
        try {
            return parseExpression(node.attribute(QStringLiteral("visible")));
        } catch (const ReportError& error) {
            fail(node, error.message());
        }
    }

    TextExpression content(const XmlNode& node, const QString& text) const {
        try {
            return TextExpression::compile(text);
        } catch (const ReportError& error) {
            fail(node, error.message());
        }
    }

    // The order matters: the named size comes first, the orientation swaps it, and explicit
    // measures then override the result. A4 in landscape turns 210 x 297 into 297 x 210, and
    // width="100" then makes it 100 x 210, with no further swap.
    PageSetup page(const XmlNode& node) const {
        allow(node, {"size", "orientation", "width", "height", "margins"});
        PageSetup page;
        const QString size = node.attribute(QStringLiteral("size"), QStringLiteral("Letter"));
        if (size == u"Letter") page.width = 215.9, page.height = 279.4;
        else if (size == u"Legal") page.width = 215.9, page.height = 355.6;
        else if (size == u"A4") page.width = 210, page.height = 297;
        else fail(node, QStringLiteral("tamaño de página desconocido \"%1\"").arg(size));
        const QString orientation = node.attribute(QStringLiteral("orientation"), QStringLiteral("portrait"));
        if (orientation == u"landscape") std::swap(page.width, page.height);
        else if (orientation != u"portrait")
            fail(node, QStringLiteral("orientación desconocida \"%1\"").arg(orientation));
        page.width = number(node, "width", page.width);
        // With "auto" the named size's height stays in the field, but the growing flag marks it as
        // not fixed.
        if (node.attribute(QStringLiteral("height")) == u"auto") page.growing = true;
        else page.height = number(node, "height", page.height);
        if (node.has(QStringLiteral("margins"))) {
            const QStringList parts =
                node.attribute(QStringLiteral("margins")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            std::vector<double> values;
            for (const QString& part : parts) {
                double value = 0;
                if (!toNumber(part, value) || value < 0) fail(node, QStringLiteral("márgenes no válidos"));
                values.push_back(value);
            }
            // One number serves all four sides: "5" becomes 5, 5, 5, 5. Four numbers are taken as
            // left, top, right, bottom, which is not the CSS order.
            if (values.size() == 1) values.assign(4, values[0]);
            if (values.size() != 4) fail(node, QStringLiteral("los márgenes son uno o cuatro números"));
            page.left = values[0], page.top = values[1], page.right = values[2], page.bottom = values[3];
        }
        // Some printable space must remain: on a 210 mm page, side margins of 105 and 105 are
        // refused because nothing is left. The height of growing paper is not tested, as it
        // depends on the content.
        if (page.width <= page.left + page.right || (!page.growing && page.height <= page.top + page.bottom))
            fail(node, QStringLiteral("los márgenes no dejan espacio en la página"));
        return page;
    }

    DataBlock block(const XmlNode& node) const {
        allow(node, {"dataset", "limit", "columns"});
        DataBlock block;
        block.dataset = node.attribute(QStringLiteral("dataset"));
        if (block.dataset.isEmpty()) fail(node, QStringLiteral("<data> necesita el atributo \"dataset\""));
        block.limit = static_cast<int>(number(node, "limit", 0));
        block.columns = static_cast<int>(number(node, "columns", 1));
        if (block.columns < 1) fail(node, QStringLiteral("\"columns\" es un número entero de 1 en adelante"));
        // DataBlock holds its row as a plain Band, so a missing one would look like an empty band;
        // this flag tells them apart.
        bool haveRow = false;
        for (const XmlNode& child : node.children) {
            if (child.tag == u"columnHeader") {
                block.columnHeader = band(child);
            } else if (child.tag == u"row") {
                block.row = band(child);
                haveRow = true;
            } else if (child.tag == u"group") {
                allow(child, {"field"});
                Group group;
                group.field = child.attribute(QStringLiteral("field"));
                if (group.field.isEmpty()) fail(child, QStringLiteral("<group> necesita el atributo \"field\""));
                // Header and footer are both optional here, and a group with neither is accepted.
                for (const XmlNode& part : child.children) {
                    if (part.tag == u"header") group.header = band(part);
                    else if (part.tag == u"footer") group.footer = band(part);
                    else unknown(part);
                }
                // Document order sets the nesting: the first <group> becomes the outermost.
                block.groups.push_back(std::move(group));
            } else {
                unknown(child);
            }
        }
        if (!haveRow) fail(node, QStringLiteral("<data> necesita una banda <row>"));
        return block;
    }

    // Shared by page, column, group and row bands. Objects keep their document order, and a band
    // without a height attribute gets 0.
    Band band(const XmlNode& node) const {
        allow(node, {"height", "visible"});
        Band band;
        band.line = node.line;
        band.height = number(node, "height", 0);
        band.visible = condition(node);
        for (const XmlNode& child : node.children) band.objects.push_back(object(child));
        return band;
    }

    // Position, size and condition are read before the tag is examined, since the kinds share
    // them. The allow call in each branch then refuses what does not belong to that kind, such as
    // a width on a line.
    ReportObject object(const XmlNode& node) const {
        ReportObject object;
        object.line = node.line;
        object.visible = condition(node);
        object.x = number(node, "x", 0);
        object.y = number(node, "y", 0);
        object.width = number(node, "width", 0);
        object.height = number(node, "height", 0);
        if (node.tag == u"text") {
            allow(node, {"x", "y", "width", "height", "visible", "font", "size", "bold", "italic", "align", "format",
                         "grow", "border"});
            object.kind = ReportObject::Kind::Text;
            object.content = content(node, node.text);
            object.format = node.attribute(QStringLiteral("format"));
            // Checking the format here reports a misspelt one with its line, before any data is
            // printed.
            if (!isValidFormat(object.format))
                fail(node, QStringLiteral("formato desconocido \"%1\"").arg(object.format));
            object.font = font(node);
            object.align = align(node);
            object.grow = flag(node, "grow");
            object.border = flag(node, "border");
        } else if (node.tag == u"line") {
            allow(node, {"x", "y", "x2", "y2", "visible", "lineWidth"});
            object.kind = ReportObject::Kind::Line;
            // The end point defaults to the start, so <line x="10" y2="5"> is a vertical line from
            // (10, 0) to (10, 5).
            object.x2 = number(node, "x2", object.x);
            object.y2 = number(node, "y2", object.y);
            object.lineWidth = number(node, "lineWidth", object.lineWidth);
        } else if (node.tag == u"rect") {
            allow(node, {"x", "y", "width", "height", "visible", "lineWidth", "fill"});
            object.kind = ReportObject::Kind::Rect;
            object.lineWidth = number(node, "lineWidth", object.lineWidth);
            // An absent fill leaves the colour invalid, which means no fill, so validity is tested
            // just when the attribute is given.
            if (node.has(QStringLiteral("fill"))) {
                object.fill = QColor(node.attribute(QStringLiteral("fill")));
                if (!object.fill.isValid()) fail(node, QStringLiteral("color de relleno no válido"));
            }
        } else if (node.tag == u"picture" || node.tag == u"chart") {
            allow(node, {"x", "y", "width", "height", "visible", "file"});
            object.kind = ReportObject::Kind::Picture;
            object.file = node.attribute(QStringLiteral("file"));
            object.content = content(node, node.text);
            // Exactly one source is required: equal answers mean that both the file and the
            // expression were given, or neither.
            if (object.file.isEmpty() == object.content.isEmpty())
                fail(node, QStringLiteral("<%1> lleva un archivo o una expresión").arg(node.tag));
        } else if (node.tag == u"barcode") {
            allow(node, {"x", "y", "width", "height", "visible", "type"});
            object.kind = ReportObject::Kind::Barcode;
            object.content = content(node, node.text);
            object.barcode = barcodeType(node);
        } else {
            unknown(node);
        }
        // Lines are exempt because they are described by end points. For the other kinds the
        // default of 0 makes both measures mandatory.
        if (object.kind != ReportObject::Kind::Line && (object.width <= 0 || object.height <= 0))
            fail(node, QStringLiteral("<%1> necesita ancho y alto positivos").arg(node.tag));
        return object;
    }

    // Starts from the report's font, so size="12" alone keeps the report's family. Bold and italic
    // have no report-wide setting and are off unless the object asks for them.
    FontSpec font(const XmlNode& node) const {
        FontSpec font = defaultFont_;
        font.family = node.attribute(QStringLiteral("font"), font.family);
        font.size = number(node, "size", font.size);
        // A zero or negative size on the root passes there and is caught here, at the first text
        // object that inherits it.
        if (font.size <= 0) fail(node, QStringLiteral("tamaño de letra no válido"));
        font.bold = flag(node, "bold");
        font.italic = flag(node, "italic");
        return font;
    }

    HAlign align(const XmlNode& node) const {
        const QString value = node.attribute(QStringLiteral("align"), QStringLiteral("left"));
        if (value == u"left") return HAlign::Left;
        if (value == u"center") return HAlign::Center;
        if (value == u"right") return HAlign::Right;
        fail(node, QStringLiteral("alineación desconocida \"%1\"").arg(value));
    }

    // An absent type means code128; a type that is present must match one of these lowercase names
    // exactly.
    BarcodeType barcodeType(const XmlNode& node) const {
        const QString value = node.attribute(QStringLiteral("type"), QStringLiteral("code128"));
        if (value == u"code128") return BarcodeType::Code128;
        if (value == u"code39") return BarcodeType::Code39;
        if (value == u"ean13") return BarcodeType::Ean13;
        if (value == u"qr") return BarcodeType::Qr;
        fail(node, QStringLiteral("tipo de código desconocido \"%1\"").arg(value));
    }

    QString fileName_;
    FontSpec defaultFont_;
};

}  // namespace

// For callers that already hold the parsed tree, such as the editor, which avoids a second parse.
Template readTemplate(const XmlNode& root, const QString& fileName) { return Reader(fileName).read(root); }

// The file name goes to both steps, so XML faults and template faults can name the same file.
Template readTemplate(const QString& text, const QString& fileName) {
    return readTemplate(parseXml(text, fileName), fileName);
}

}  // namespace morva::report
