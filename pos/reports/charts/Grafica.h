#pragma once

#include <QString>
#include <QWidget>

#include "pos/reports/charts/SalesCharts.h"

class QAction;
class QChartView;
class QDateEdit;
class QPrinter;
class QPushButton;
class QWidget;

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// The sales over time per month or per day, and beside them the sales per
// hour of the day. Every activation shows the all-time monthly chart again.
class TFrmGrafica : public QWidget {
    Q_OBJECT
public:
    explicit TFrmGrafica(core::AppContext& ctx);

    // The points and bars shown now.
    const QList<SalesPoint>& points() const { return points_; }
    const QList<HourSales>& hours() const { return hours_; }
    bool marksShown() const;

    QChartView* Chart1;
    QChartView* Chart2;
    QWidget* PanelFechas;
    QDateEdit* DateDe;
    QDateEdit* DateA;
    QPushButton* BtnActualizar;
    QPushButton* BtnPorDia;
    QPushButton* BtnPorMes;
    QPushButton* BtnMostrarCantidades;
    QPushButton* BtnImprimir;
    QAction* MnuImprimir;
    QAction* MnuSalir;
    QAction* MnuPorMes;
    QAction* MnuPorDia;
    QAction* MnuMostrarCantidades;
    QAction* MnuMostrarPanel;

    // "Imprimir": the main chart in landscape on `printer` (the default
    // printer for the button and the menu item).
    void printChart(QPrinter& printer);

protected:
    bool event(QEvent* event) override;

private:
    void fillMain();
    // The date axis over the points shown, or over the picked days when
    // there is none; the amount axis up to `largest`.
    void spanAxes(double largest);
    void fillHours();
    void showAll();
    void pickedRange();
    void setGrouping(SalesGrouping grouping, bool fromButton);
    void setMarks(bool shown);
    void print();

    core::AppContext& ctx_;
    SalesGrouping grouping_ = SalesGrouping::PorMes;
    QString fecha1_, fecha2_;
    QList<SalesPoint> points_;
    QList<HourSales> hours_;
};

}  // namespace morva::reports
