#include "pos/devices/TextLabelPrinter.h"

#include <QPainter>
#include <QPrinter>

#include "reporting/Barcode.h"

namespace morva::devices {
namespace {

// Liberation Sans Narrow and Liberation Serif have the metrics of the fonts
// label layouts are made for (Arial Narrow, Times New Roman).
QFont labelFont(const char* family, int points, bool bold = false) {
    QFont font(QString::fromLatin1(family), points);
    font.setBold(bold);
    return font;
}

// Code 39 bars from `top` down `height` dots, two dots a narrow module.
void drawCode39(QPainter& painter, int left, int top, int height, const QString& data) {
    double aspect = 1;
    const std::vector<QRectF> modules = report::encodeBarcode(report::BarcodeType::Code39, data, aspect);
    if (modules.empty()) return;
    double narrowest = 1;
    for (const QRectF& m : modules) narrowest = std::min(narrowest, m.width());
    const double width = 2 / narrowest;
    for (const QRectF& m : modules)
        painter.fillRect(QRectF(left + m.x() * width, top, m.width() * width, height), Qt::black);
}

// Text whose top-left corner is at (x, y).
void drawAt(QPainter& painter, int x, int y, const QString& text) {
    painter.drawText(QRect(x, y, 4000, 400), Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

bool TextLabelPrinter::print(const QList<TextLabelJob>& jobs) const {
    for (int index = 0; index < jobs.size(); ++index) {
        const TextLabelJob& job = jobs[index];
        QPrinter printer(QPrinter::PrinterResolution);
        printer.setResolution(kDotsPerInch);
        printer.setFullPage(true);
        printer.setCopyCount(job.copies);
        if (route) route(printer, index);
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        // Point sizes stay in points whatever the resolution.
        painter.setFont(labelFont("Liberation Sans Narrow", 10));
        drawAt(painter, 20, 30, job.nombre);
        drawCode39(painter, 20, 75, 60, job.codigo);
        drawAt(painter, 20, 140, job.codigo);
        painter.setFont(labelFont("Liberation Serif", 14, true));
        drawAt(painter, 240, 160, job.precio);
        painter.end();
    }
    return true;
}

}  // namespace morva::devices
