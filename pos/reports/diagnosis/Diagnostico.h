#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "pos/reports/diagnosis/Diagnosis.h"
#include "ui_Diagnostico.h"

class QPrinter;

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Gráfica de Diagnóstico": intervals of the business compared on a radar
// chart over the ticked indicators.
class TFrmDiagnostico : public QWidget, public Ui::TFrmDiagnostico {
    Q_OBJECT
public:
    explicit TFrmDiagnostico(core::AppContext& ctx);

    int LinesCount = 0;
    QList<QCheckBox*> indicators() const { return boxes_; }

    // "Agregar Intervalo", "Limpiar".
    void agregarIntervalo();
    void limpiar();
    // "Imprimir": the window's image on `printer`.
    void printImage(QPrinter& printer);

    // The colour of the line numbered `line` (from 1).
    static QColor lineColour(int line);
    // "De 01/Mayo/2024 A 31/Mayo/2024".
    static QString intervalCaption(const QDate& d1, const QDate& d2);

private:
    core::AppContext& ctx_;
    QList<QCheckBox*> boxes_;
};

}  // namespace morva::reports
