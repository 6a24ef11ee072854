/*
 * Exports a document to a PDF file through a temporary replacement. The pages are painted into the
 * replacement's path, the file is flushed and checked, and only then does commit put it in place.
 * File system exceptions become ReportError, so callers handle one kind of failure.
 */
#include "reporting/PdfOutput.h"

#include <QFile>
#include <QPdfWriter>

#include "reporting/PagePainter.h"

namespace morva::report {

// Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
ReportError pdfNotWritten(const QString& path, const QString& reason) {
    return ReportError(QStringLiteral("No se pudo escribir el archivo PDF \"%1\": %2").arg(path, reason));
}

void writePdf(const Document& document, const QString& path, const QString& title, privatefiles::Readers readers) {
    try {
        // Written beside the old copy with its mode from the start, and put in its place whole.
        privatefiles::Replacement pdf(path.toStdString(), readers);
        QFile file(QString::fromStdString(pdf.path().string()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw pdfNotWritten(path, file.errorString());
        {
            QPdfWriter writer(&file);
            writer.setResolution(600);
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Morva Lorimet 5"));
            if (!paintDocument(writer, document))
                throw ReportError(QStringLiteral("No se pudo escribir el archivo PDF \"%1\".").arg(path));
        }
        // Painting can succeed while a buffered write fails, on a full disk for instance, so the
        // file's own state is checked once the writer is gone and before the commit.
        if (!file.flush() || file.error() != QFileDevice::NoError) throw pdfNotWritten(path, file.errorString());
        file.close();
        pdf.commit();
    } catch (const std::filesystem::filesystem_error& error) {
        throw pdfNotWritten(path, QString::fromStdString(error.code().message()));
    }
}

}  // namespace morva::report
