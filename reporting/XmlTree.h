#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <vector>

namespace morva::report {

// A plain element tree of a template file: what the reader turns into a
// report, and what the editor changes attribute by attribute and writes back.
struct XmlNode {
    QString tag;
    QList<QPair<QString, QString>> attributes;  // in file order
    QString text;                               // character data, trimmed
    std::vector<XmlNode> children;
    int line = 0;

    bool has(const QString& name) const;
    QString attribute(const QString& name, const QString& fallback = {}) const;
    void setAttribute(const QString& name, const QString& value);
};

// Parses template text; a malformed document throws ReportError naming
// `fileName` and the line.
XmlNode parseXml(const QString& text, const QString& fileName);

// Indented XML text of a tree, with the XML declaration.
QString writeXml(const XmlNode& root);

}  // namespace morva::report
