#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace morva::reports {

// A radar chart with a scale of its own on every axis: each axis spans from
// the smallest to the largest value of the lines on it, at least 0 to 100.
// Lines are closed, filled polygons; the one under the pointer is
// highlighted and its values are shown in a box beside the pointer.
class RadarChart : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QList<float> values;
        QColor colour;
        QString caption;
    };

    explicit RadarChart(QWidget* parent = nullptr);

    // Rebuilds the axes, at least three; an axis without a caption shows its number.
    void setAxisCount(int count);
    int axisCount() const { return captions_.size(); }
    void setAxisCaption(int axis, const QString& caption);
    QString axisCaption(int axis) const;
    // The range an axis spans now.
    std::pair<double, double> axisRange(int axis) const;

    void addLine(const Line& line);
    void clearLines();
    const QList<Line>& lines() const { return lines_; }
    void setTitle(const QString& title);

    // The line under `point`, or -1: the nearest one whose polygon holds it.
    int lineAt(const QPointF& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointF centre() const;
    double radius() const;
    // An axis's caption with its range: "Ventas (0 - 100)".
    QString axisLabel(int axis) const;
    QPointF pointOf(int axis, double value) const;
    QPolygonF polygonOf(const Line& line) const;

    QStringList captions_;
    QList<Line> lines_;
    QString title_;
    int hovered_ = -1;
    QPointF pointer_;
};

}  // namespace morva::reports
