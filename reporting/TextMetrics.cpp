/*
 * Measures wrapped text with Qt's font metrics on a one-pixel image at a fixed resolution, so the
 * height depends on no screen or printer.
 */
#include "reporting/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>

namespace morva::report {
namespace {
constexpr double kDpi = 1200;
constexpr double kMmPerInch = 25.4;
}  // namespace

QFont qtFont(const FontSpec& spec) {
    QFont font(spec.family);
    font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

double wrappedHeight(const FontSpec& font, double width, const QString& text) {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(kDpi / kMmPerInch * 1000));
        image.setDotsPerMeterY(qRound(kDpi / kMmPerInch * 1000));
        return image;
    }();
    const QFontMetricsF metrics(qtFont(font), &device);
    // A width of 25.4 mm becomes 1200 dots, and the 1e7 limit leaves room to wrap downwards. Empty
    // text is measured as a blank, so it still takes one line.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width / kMmPerInch * kDpi, 1e7), Qt::TextWordWrap,
                                               text.isEmpty() ? QStringLiteral(" ") : text);
    return bounds.height() / kDpi * kMmPerInch;
}

}  // namespace morva::report
