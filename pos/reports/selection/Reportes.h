#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "pos/core/Pick.h"
#include "pos/devices/TextLabelPrinter.h"
#include "pos/reports/selection/LabelPanel.h"
#include "reporting/ReportData.h"
#include "ui_Reportes.h"

class QCalendarWidget;

namespace morva::core {
class AppContext;
class MainWindow;
}  // namespace morva::core

namespace morva::reports {

inline const QString kCerrarPantalla = QStringLiteral("Estas seguro de querer cerrar la pantalla?");

// "Reportes": one panel at a time, chosen by `Reporte(id)`. Its working
// panels are the three label lists; a few ids open another screen.
class TFrmReportes : public QWidget, public Ui::TFrmReportes, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmReportes(core::AppContext& ctx);

    void Reporte(int reporteid);
    void takePick(const core::Pick& pick) override;

    int contador = 0;
    QList<int> IndiceFamilias;
    LabelPanel* PnlEtiquetasCB;
    LabelPanel* PnlCabeceras;
    LabelPanel* PnlPrecioCodigo;
    devices::TextLabelPrinter printer;

    // The label rows of the last "Ver Reporte".
    const report::ReportData& labelData() const { return labels_; }
    // The panel of an id that shows one, else null.
    QWidget* panel(int reporteid) const { return panels_.value(reporteid); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* datePanel(const QString& caption, int calendars);
    void openSearch(int opcion);
    void verEtiquetas();
    void verCabeceras();
    void imprimirEtiquetas();
    void openOther(const QString& screen, const QString& caption);

    core::AppContext& ctx_;
    QHash<int, QWidget*> panels_;
    report::ReportData labels_;
};

// Shows the single report-selection window (bringing it forward when it is
// open) on the panel of `reporteid`.
void openReportes(core::MainWindow& main, int reporteid);

}  // namespace morva::reports
