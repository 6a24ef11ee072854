/*
 * Turns a largest amount into a labelled axis. spanAmounts takes the padded top from
 * amountAxisTop, lets roundStep pick a round step of at least a quarter of it, and replaces the
 * old labels with new ones up to the first step that reaches that top.
 */
#include "pos/reports/charts/AmountAxis.h"

#include <QCategoryAxis>
#include <cmath>

#include "common/MexicanFormat.h"
#include "pos/reports/charts/BarChartParts.h"

namespace morva::reports {
namespace {

// About this many steps between 0 and the top.
constexpr int kSteps = 4;
// The smallest step the labels' three decimals still tell apart.
constexpr double kSmallestStep = 0.001;

// Needs a value above zero, because log10 of zero is not finite. For 287.5 the power is 100; 250
// is too small, so it returns 500.
double roundStep(double rough) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0})
        if (factor * power >= rough) return factor * power;
    return 10 * power;
}

}  // namespace

QCategoryAxis* newAmountAxis() {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    return axis;
}

void spanAmounts(QCategoryAxis& axis, double largest) {
    const double step = std::max(roundStep(amountAxisTop(largest) / kSteps), kSmallestStep);
    // The tiny subtraction keeps rounding noise from adding a step. A largest of 1000 gives 1150 /
    // 500 = 2.3, so 3 steps and an axis up to 1500.
    const int steps = int(std::ceil(amountAxisTop(largest) / step - 1e-9));
    // The old labels go first: append ignores a label already present and a value not above the
    // last one.
    for (const QString& label : axis.categoriesLabels()) axis.remove(label);
    axis.setStartValue(0);
    for (int i = 0; i <= steps; ++i) axis.append(QString::fromStdString(mx::shortMoney(i * step, 3)), i * step);
    axis.setRange(0, steps * step);
}

}  // namespace morva::reports
