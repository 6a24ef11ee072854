/*
 * Prints a document on a printer or into a PDF file, sharing paintDocument with the PDF export.
 * The target is chosen first, then page options are set and the dialog, if wanted, may change
 * them. Painting follows, and a PDF replacement is committed last, so cancelling or a failed paint
 * returns or throws before the commit.
 */
#include "reporting/PrinterOutput.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "common/PrivateFiles.h"
#include "reporting/PagePainter.h"
#include "reporting/PdfOutput.h"
#include "reporting/ReportError.h"

namespace morva::report {

bool printDocument(const Document& document, const PrintOptions& options, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // A PDF file is written beside its old copy, private from the start, and put in its place whole.
    std::optional<privatefiles::Replacement> pdf;
    // An output file takes precedence over any printer name. Without one, the named printer is
    // used if installed, and otherwise the default; it is an error only when there is no default
    // either.
    if (!options.outputFile.isEmpty()) {
        try {
            pdf.emplace(options.outputFile.toStdString());
        } catch (const std::filesystem::filesystem_error& error) {
            throw pdfNotWritten(options.outputFile, QString::fromStdString(error.code().message()));
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf->path().string()));
    } else if (QPrinterInfo::availablePrinterNames().contains(options.printerName)) {
        printer.setPrinterName(options.printerName);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        throw ReportError(options.printerName.isEmpty()
                              ? QStringLiteral("No hay ninguna impresora instalada.")
                              : QStringLiteral("La impresora \"%1\" no está instalada.").arg(options.printerName));
    }
    // Puts the origin at the paper's corner instead of the printable area's, matching the item
    // coordinates.
    printer.setFullPage(true);
    // Zero or negative copies count as one.
    printer.setCopyCount(std::max(1, options.copies));
    if (options.showDialog) {
        // The dialog edits this same printer object, so the user's choices apply to the painting
        // below.
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    if (!paintDocument(printer, document))
        throw ReportError(QStringLiteral("No se pudo imprimir en \"%1\".").arg(printer.printerName()));
    if (pdf) {
        try {
            pdf->commit();
        } catch (const std::filesystem::filesystem_error& error) {
            throw pdfNotWritten(options.outputFile, QString::fromStdString(error.code().message()));
        }
    }
    return true;
}

}  // namespace morva::report
