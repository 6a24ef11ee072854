/*
 * Paints the wallpaper behind the child windows. The setters store their values and call prepare,
 * which builds the picture to draw once, so that paintEvent only has to scale and place it.
 */
#include "pos/core/WallpaperArea.h"

#include <QPainter>

namespace morva::core {

WallpaperArea::WallpaperArea(QWidget* parent) : QMdiArea(parent) { setBackground(QColor(0xf5, 0xf6, 0xf8)); }

void WallpaperArea::setPicture(const QImage& picture) {
    picture_ = picture;
    prepare();
}

void WallpaperArea::setPlacement(std::optional<int> left, bool transparent) {
    left_ = left;
    transparent_ = transparent;
    prepare();
}

void WallpaperArea::prepare() {
    shown_ = picture_;
    if (transparent_ && !picture_.isNull()) {
        // Works on a 32-bit copy, where each pixel is one QRgb with room for alpha; `picture_`
        // keeps the original for later placement changes.
        shown_ = picture_.convertToFormat(QImage::Format_ARGB32);
        // Taken before the loop, which clears this very pixel.
        const QRgb seeThrough = shown_.pixel(0, shown_.height() - 1);
        for (int y = 0; y < shown_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
            for (int x = 0; x < shown_.width(); ++x)
                if ((line[x] & RGB_MASK) == (seeThrough & RGB_MASK)) line[x] = qRgba(0, 0, 0, 0);
        }
    }
    viewport()->update();
}

QRect WallpaperArea::pictureRect(const QSize& area) const {
    // A 2000x1000 picture in a 1000x800 area shrinks to 1000x500 and is drawn at (0, 150); a
    // smaller one keeps its size.
    const QSize size = picture_.size().boundedTo(area) == picture_.size()
                           ? picture_.size()
                           : picture_.size().scaled(area, Qt::KeepAspectRatio);
    // A left of 0 is a real position; only an unset one centres.
    const int x = left_ ? *left_ : (area.width() - size.width()) / 2;
    return QRect(QPoint(x, (area.height() - size.height()) / 2), size);
}

void WallpaperArea::paintEvent(QPaintEvent* event) {
    // The base class fills the background first; the picture must come after it.
    QMdiArea::paintEvent(event);
    if (shown_.isNull()) return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(viewport()->size()), shown_);
}

}  // namespace morva::core
