/*
 * Reads XML into a tree of XmlNode values and writes such a tree back. parseXml keeps a stack of
 * open elements and moves each finished one into its parent, so a node owns its children.
 * Attributes stay in a list, which preserves their order and makes a look-up a linear scan. XML
 * comments, and the place of text among child elements, do not survive a read and write.
 */
#include "reporting/XmlTree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "reporting/ReportError.h"

namespace morva::report {

bool XmlNode::has(const QString& name) const {
    for (const auto& [key, value] : attributes)
        if (key == name) return true;
    return false;
}

QString XmlNode::attribute(const QString& name, const QString& fallback) const {
    for (const auto& [key, value] : attributes)
        if (key == name) return value;
    return fallback;
}

// An existing attribute is changed where it stands, so it keeps its place when written back; a new
// one goes to the end.
void XmlNode::setAttribute(const QString& name, const QString& value) {
    for (auto& [key, current] : attributes) {
        if (key == name) {
            current = value;
            return;
        }
    }
    attributes.append({name, value});
}

XmlNode parseXml(const QString& text, const QString& fileName) {
    QXmlStreamReader reader(text);
    std::vector<XmlNode> stack;
    XmlNode root;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            XmlNode node;
            node.tag = reader.name().toString();
            // This is the reader's position once the start tag has been read, so a tag spread over
            // several lines gives the line where it ends.
            node.line = static_cast<int>(reader.lineNumber());
            for (const auto& attribute : reader.attributes())
                node.attributes.append({attribute.name().toString(), attribute.value().toString()});
            stack.push_back(std::move(node));
        } else if (reader.isCharacters() && !stack.empty()) {
            // Text can arrive in pieces, split by child elements, so it is joined here and trimmed
            // only when the element closes.
            stack.back().text += reader.text();
        } else if (reader.isEndElement()) {
            XmlNode node = std::move(stack.back());
            stack.pop_back();
            node.text = node.text.trimmed();
            // With nothing left open, the element just closed was the outermost one.
            if (stack.empty()) {
                root = std::move(node);
                haveRoot = true;
            } else {
                stack.back().children.push_back(std::move(node));
            }
        }
    }
    // atEnd() also turns true on an error, so a half-built tree can get this far. Testing before
    // `haveRoot` reports the syntax fault with its line instead of calling the template empty.
    if (reader.hasError())
        throw ReportError(QStringLiteral("Error de sintaxis en la plantilla \"%1\", línea %2: %3")
                              .arg(fileName)
                              .arg(reader.lineNumber())
                              .arg(reader.errorString()));
    if (!haveRoot) throw ReportError(QStringLiteral("La plantilla \"%1\" está vacía.").arg(fileName));
    return root;
}

namespace {
void writeNode(QXmlStreamWriter& writer, const XmlNode& node) {
    writer.writeStartElement(node.tag);
    for (const auto& [key, value] : node.attributes) writer.writeAttribute(key, value);
    if (!node.text.isEmpty()) writer.writeCharacters(node.text);
    for (const XmlNode& child : node.children) writeNode(writer, child);
    writer.writeEndElement();
}
}  // namespace

QString writeXml(const XmlNode& root) {
    QString out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writeNode(writer, root);
    writer.writeEndDocument();
    return out;
}

}  // namespace morva::report
