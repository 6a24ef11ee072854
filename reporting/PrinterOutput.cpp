#include "reporting/PrinterOutput.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "reporting/PagePainter.h"
#include "reporting/ReportError.h"

namespace morva::report {

bool printDocument(const Document& document, const PrintOptions& options, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!options.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.outputFile);
    } else if (QPrinterInfo::availablePrinterNames().contains(options.printerName)) {
        printer.setPrinterName(options.printerName);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        throw ReportError(options.printerName.isEmpty()
                              ? QStringLiteral("No hay ninguna impresora instalada.")
                              : QStringLiteral("La impresora \"%1\" no está instalada.").arg(options.printerName));
    }
    printer.setFullPage(true);
    printer.setCopyCount(std::max(1, options.copies));
    if (options.showDialog) {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    if (!paintDocument(printer, document))
        throw ReportError(QStringLiteral("No se pudo imprimir en \"%1\".").arg(printer.printerName()));
    return true;
}

}  // namespace morva::report
