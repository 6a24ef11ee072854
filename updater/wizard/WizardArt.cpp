/*
 * Paints the wizard's background, logo, notice signs and arrows with QPainter at fixed
 * coordinates, the background alone scaling with the size asked for. The pictures are QPixmaps, so
 * the GUI application must exist before they are drawn.
 */
#include "updater/wizard/WizardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace morva::updater {
namespace {

const QColor kDeepBlue(16, 58, 110);
const QColor kPaleBlue(214, 228, 244);

QPixmap transparent(QSize size) {
    QPixmap picture(size);
    // A new QPixmap has undefined contents, so it is cleared before anything is painted on it.
    picture.fill(Qt::transparent);
    return picture;
}

}  // namespace

QPixmap backgroundPicture(QSize size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, Qt::white);
    sky.setColorAt(1, kPaleBlue);
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    // For 891 x 504 the centre is near (757, 554) with radii of about 401 and 252. Only the upper
    // part shows, from about y = 302 down, and the rest is clipped.
    painter.drawEllipse(QPointF(size.width() * 0.85, size.height() * 1.1), size.width() * 0.45, size.height() * 0.5);
    return picture;
}

QPixmap logoPicture() {
    QPixmap picture = transparent({150, 56});
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDeepBlue);
    // Inset by one pixel so the smoothed edge stays inside the picture.
    painter.drawRoundedRect(QRectF(1, 1, 148, 54), 10, 10);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Liberation Serif"));
    // Set in pixels, not points, so the text keeps its proportion to the 56-pixel height at any
    // screen resolution.
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 150, 56), Qt::AlignCenter, QStringLiteral("ML 5"));
    return picture;
}

QPixmap noticePicture(Notice kind) {
    QPixmap picture = transparent({48, 48});
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = kind == Notice::Success   ? QColor(38, 140, 62)
                          : kind == Notice::Failure ? QColor(190, 40, 40)
                                                    : QColor(222, 150, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2, 2, 44, 44));
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (kind) {
    case Notice::Warning:
        painter.drawLine(QPointF(24, 12), QPointF(24, 28));
        // The round pen, 5 wide, turns this single point into the dot of the exclamation mark.
        painter.drawPoint(QPointF(24, 36));
        break;
    case Notice::Success:
        painter.drawPolyline(QPolygonF({{14, 25}, {21, 32}, {34, 16}}));
        break;
    case Notice::Failure:
        painter.drawLine(QPointF(16, 16), QPointF(32, 32));
        painter.drawLine(QPointF(32, 16), QPointF(16, 32));
        break;
    }
    return picture;
}

QIcon arrowIcon(bool forward) {
    QPixmap picture = transparent({16, 16});
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDeepBlue);
    const QPolygonF right({{4, 2}, {13, 8}, {4, 14}});
    // The right arrow mirrored in the 16-pixel width: x becomes 16 - x, so 4 gives 12 and 13 gives
    // 3.
    const QPolygonF left({{12, 2}, {3, 8}, {12, 14}});
    painter.drawPolygon(forward ? right : left);
    return QIcon(picture);
}

}  // namespace morva::updater
