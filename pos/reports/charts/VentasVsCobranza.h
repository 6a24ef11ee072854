#pragma once

#include <QWidget>

#include "pos/reports/charts/SalesCharts.h"

class QChartView;

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// The sales of every month beside the money collected on credit in it,
// reloaded on every activation.
class TFrmVentasVsCobranza : public QWidget {
    Q_OBJECT
public:
    explicit TFrmVentasVsCobranza(core::AppContext& ctx);

    const QList<MonthBars>& months() const { return months_; }
    QChartView* Chart1;

protected:
    bool event(QEvent* event) override;

private:
    void fill();

    core::AppContext& ctx_;
    QList<MonthBars> months_;
};

}  // namespace morva::reports
