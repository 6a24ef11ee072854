/*
 * Turns a template name into a file path and reads the template found there. Each lookup passes
 * the name through one check that yields a bare .xml file name, then joins it to the company or
 * shipped folder. The company's file wins, and a read or load goes through that same choice.
 */
#include "reporting/TemplateLocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "reporting/ReportError.h"
#include "reporting/TemplateReader.h"

namespace morva::report {
namespace {

// A template name never carries a folder: it is joined to our own folders.
QString fileNameOf(const QString& name) {
    // The first character must be a letter, digit or underscore, and no slash or backslash is
    // accepted anywhere. "NotaMini" becomes "NotaMini.xml", while "NotaMini.XML" keeps its ending.
    static const QRegularExpression plain(QStringLiteral("^[\\w][\\w .-]*$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString file = name.trimmed();
    if (!file.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) file += QStringLiteral(".xml");
    // The pattern admits dots after the first character, so a double dot needs its own test.
    if (!plain.match(file).hasMatch() || file.contains(QStringLiteral("..")))
        throw ReportError(QStringLiteral("Nombre de plantilla no válido: \"%1\".").arg(name));
    return file;
}

}  // namespace

TemplateLocator::TemplateLocator(const QString& companyFolder, const QString& shippedFolder)
    : companyFolder_(companyFolder), shippedFolder_(shippedFolder) {}

QString TemplateLocator::companyPath(const QString& name) const {
    return QDir(companyFolder_).filePath(QStringLiteral("Reportes/") + fileNameOf(name));
}

QString TemplateLocator::shippedPath(const QString& name) const {
    const QString path = QDir(shippedFolder_).filePath(fileNameOf(name));
    return QFileInfo(path).isFile() ? path : QString();
}

QString TemplateLocator::find(const QString& name) const {
    QString own = companyPath(name);
    if (QFileInfo(own).isFile()) return own;
    QString shipped = shippedPath(name);
    if (!shipped.isEmpty()) return shipped;
    // The message names the company path, the place where a user would add the file.
    throw ReportError(
        QStringLiteral("No se encontró la plantilla de reporte \"%1\".").arg(QDir::toNativeSeparators(own)));
}

QString TemplateLocator::readText(const QString& name) const {
    const QString path = find(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("No se pudo leer la plantilla de reporte \"%1\": %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

Template TemplateLocator::load(const QString& name) const {
    // readText does its own lookup; this path supplies the file name quoted in template faults.
    const QString path = find(name);
    return readTemplate(readText(name), QFileInfo(path).fileName());
}

}  // namespace morva::report
