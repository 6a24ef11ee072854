#include "pos/core/WallpaperArea.h"

#include <QPainter>

namespace morva::core {

WallpaperArea::WallpaperArea(QWidget* parent) : QMdiArea(parent) {
    setBackground(QColor(0xf5, 0xf6, 0xf8));
}

void WallpaperArea::setPicture(const QImage& picture) {
    picture_ = picture;
    viewport()->update();
}

void WallpaperArea::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(viewport());
    const QSize area = viewport()->size();
    const QSize size = picture_.size().boundedTo(area) == picture_.size()
                           ? picture_.size()
                           : picture_.size().scaled(area, Qt::KeepAspectRatio);
    const QRect target(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

}  // namespace morva::core
