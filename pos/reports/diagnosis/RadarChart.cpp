/*
 * Paints the chart and finds the line under the pointer. Setters only store data and request a
 * repaint; the geometry is worked out anew from the captions, the lines and the widget's size
 * whenever it is needed. Painting and hit testing both go through polygonOf and pointOf, so the
 * highlighted area matches the drawn one. The mouse events keep the pointer position and the index
 * of the hovered line, from which paintEvent draws the highlight and the value box.
 */
#include "pos/reports/diagnosis/RadarChart.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "common/MexicanFormat.h"

namespace morva::reports {

namespace {

// Fewer than three corners would enclose no area to fill or to point at.
constexpr int kMinimumAxes = 3;
constexpr double kFirstMinimum = 0;
constexpr double kFirstMaximum = 100;
// Axis labels start this far out along their axis, and this far from its end.
constexpr double kLabelDistance = 1.08;
constexpr int kLabelGap = 4;

}  // namespace

RadarChart::RadarChart(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events arrive only while a button is held, and hovering would do
    // nothing.
    setMouseTracking(true);
    setMinimumSize(360, 300);
    // Keeps captions_ from being empty, which matters because pointOf divides by the axis count.
    setAxisCount(kMinimumAxes);
}

void RadarChart::setAxisCount(int count) {
    // New axes: each shows its number until it gets a caption.
    captions_ = QStringList();
    // The length of captions_ is the axis count. Lines already added stay, and their values apply
    // to the new axes by position.
    captions_.resize(std::max(count, kMinimumAxes));
    update();
}

void RadarChart::setAxisCaption(int axis, const QString& caption) {
    if (axis >= 0 && axis < captions_.size()) captions_[axis] = caption;
    update();
}

QString RadarChart::axisCaption(int axis) const {
    // value() returns an empty string for an axis out of range, so that also falls back to the
    // number; axis 0 shows as 1.
    const QString caption = captions_.value(axis);
    return caption.isEmpty() ? QString::number(axis + 1) : caption;
}

std::pair<double, double> RadarChart::axisRange(int axis) const {
    // The range only ever widens from 0 to 100: values 40 and 60 leave it so, while -20 and 250
    // make it -20 to 250.
    double low = kFirstMinimum, high = kFirstMaximum;
    for (const Line& line : lines_) {
        // A line may have fewer values than there are axes, for instance when two values meet the
        // minimum of three axes.
        if (axis >= line.values.size()) continue;
        low = std::min(low, double(line.values[axis]));
        high = std::max(high, double(line.values[axis]));
    }
    return {low, high};
}

void RadarChart::addLine(const Line& line) {
    lines_.append(line);
    update();
}

void RadarChart::clearLines() {
    lines_.clear();
    // The index would otherwise point into an emptied list, and paintEvent reads lines_[hovered_].
    hovered_ = -1;
    update();
}

void RadarChart::setTitle(const QString& title) {
    title_ = title;
    update();
}

// Left of the middle, which leaves space for the lines' captions on the right.
QPointF RadarChart::centre() const { return QPointF(width() * 0.4, height() / 2.0 + 10); }

QString RadarChart::axisLabel(int axis) const {
    const auto [low, high] = axisRange(axis);
    return axisCaption(axis) + QStringLiteral(" (") + QString::fromStdString(mx::number(low, 0)) +
           QStringLiteral(" - ") + QString::fromStdString(mx::number(high, 0)) + QLatin1Char(')');
}

double RadarChart::radius() const {
    // Room for the widest axis label on either side of the centre.
    int widest = 0;
    for (int axis = 0; axis < axisCount(); ++axis)
        widest = std::max(widest, fontMetrics().horizontalAdvance(axisLabel(axis)));
    // At 1000 x 600 the narrower side is 400; a widest label of 150 leaves 246, or about 227 after
    // the label distance. The height would allow 250, so the width decides.
    const double sides = std::min(centre().x(), width() - centre().x()) - widest - kLabelGap;
    return std::max(10.0, std::min(height() / 2.0 - 50, sides / kLabelDistance));
}

QPointF RadarChart::pointOf(int axis, double value) const {
    const auto [low, high] = axisRange(axis);
    // The low end of the range lies at the centre, not zero: on an axis from -20 to 180 the value
    // 0 sits at a tenth of the radius.
    const double share = high > low ? (value - low) / (high - low) : 0;
    // Axis 0 points straight up. As y grows downwards, the others follow clockwise; of four axes,
    // axis 1 points right.
    const double angle = -M_PI / 2 + 2 * M_PI * axis / axisCount();
    return centre() + QPointF(std::cos(angle), std::sin(angle)) * radius() * share;
}

QPolygonF RadarChart::polygonOf(const Line& line) const {
    QPolygonF polygon;
    for (int axis = 0; axis < axisCount(); ++axis) polygon << pointOf(axis, line.values.value(axis, 0));
    return polygon;
}

int RadarChart::lineAt(const QPointF& point) const {
    // Runs backwards because later lines are painted over earlier ones, so the topmost match wins.
    for (int i = int(lines_.size()) - 1; i >= 0; --i)
        if (polygonOf(lines_[i]).containsPoint(point, Qt::OddEvenFill)) return i;
    return -1;
}

void RadarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(rect().topRight(), rect().topLeft());
    background.setColorAt(0, QColor(Qt::lightGray));
    background.setColorAt(1, Qt::white);
    painter.fillRect(rect(), background);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 4, width(), 20), Qt::AlignHCenter, title_);

    // Axes in navy with their captions and ranges.
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    for (int axis = 0; axis < axisCount(); ++axis) {
        const auto [low, high] = axisRange(axis);
        const QPointF end = pointOf(axis, high);
        painter.drawLine(centre(), end);
        // A label left of the centre ends at its axis, one right of it starts there.
        const QPointF label = centre() + (end - centre()) * kLabelDistance;
        const QString text = axisLabel(axis);
        const double textWidth = fontMetrics().horizontalAdvance(text) + kLabelGap;
        const double towards = label.x() - centre().x();
        // Within a pixel of the centre the axis is vertical, and its label is centred on it.
        double left = towards < -1 ? label.x() - textWidth : towards > 1 ? label.x() : label.x() - textWidth / 2;
        // The inner max keeps the upper bound from going below 0 when a label is wider than the
        // widget; std::clamp requires ordered bounds.
        left = std::clamp(left, 0.0, std::max(0.0, width() - textWidth));
        painter.drawText(QRectF(left, label.y() - 10, textWidth, 20), Qt::AlignCenter, text);
    }
    // Filled lines; the one under the pointer in yellow.
    for (int i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        QColor fill = i == hovered_ ? QColor(Qt::yellow) : QColor(Qt::lightGray);
        // Translucent, so lines underneath remain visible.
        fill.setAlpha(90);
        painter.setBrush(fill);
        painter.setPen(QPen(line.colour, 2));
        const QPolygonF polygon = polygonOf(line);
        painter.drawPolygon(polygon);
        for (const QPointF& p : polygon) painter.drawEllipse(p, 3, 3);
    }
    // The lines' captions.
    painter.setBrush(Qt::NoBrush);
    int y = 30;
    for (const Line& line : lines_) {
        painter.fillRect(QRect(width() - 230, y + 4, 12, 8), line.colour);
        painter.setPen(Qt::black);
        painter.drawText(QRect(width() - 214, y, 210, 16), Qt::AlignLeft | Qt::AlignVCenter, line.caption);
        y += 18;
    }
    // The values of the line under the pointer, black on the tool-tip colour.
    if (hovered_ >= 0) {
        QStringList texts{lines_[hovered_].caption};
        for (int axis = 0; axis < axisCount(); ++axis)
            texts << axisCaption(axis) + QStringLiteral(": ") +
                         QString::fromStdString(mx::number(lines_[hovered_].values.value(axis, 0)));
        // One row of 16 pixels for the caption and for each axis, plus padding: three axes make
        // four rows, 70 pixels high.
        const QRectF box(pointer_ + QPointF(12, 12), QSizeF(230, 16.0 * texts.size() + 6));
        painter.setBrush(palette().toolTipBase());
        painter.setPen(Qt::black);
        painter.drawRect(box);
        painter.drawText(box.adjusted(4, 3, -4, -3), Qt::AlignLeft | Qt::AlignTop, texts.join(QLatin1Char('\n')));
    }
}

void RadarChart::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    hovered_ = lineAt(pointer_);
    update();
}

void RadarChart::leaveEvent(QEvent*) {
    // Otherwise the highlight and the value box would stay after the pointer has left.
    hovered_ = -1;
    update();
}

}  // namespace morva::reports
