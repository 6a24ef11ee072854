#include "reporting/PdfOutput.h"

#include <QFile>
#include <QPdfWriter>

#include "common/PrivateFiles.h"
#include "reporting/PagePainter.h"
#include "reporting/ReportError.h"

namespace morva::report {

void writePdf(const Document& document, const QString& path, const QString& title) {
    privatefiles::prepareFile(path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(
            QStringLiteral("No se pudo escribir el archivo PDF \"%1\": %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Morva Lorimet 5"));
        if (!paintDocument(writer, document))
            throw ReportError(QStringLiteral("No se pudo escribir el archivo PDF \"%1\".").arg(path));
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw ReportError(
            QStringLiteral("No se pudo escribir el archivo PDF \"%1\": %2").arg(path, file.errorString()));
}

}  // namespace morva::report
