/*
 * Asks for a range and a general or detailed report, plus the sections to leave out. The check
 * boxes sit in exclusions in the order they are created, and request() turns the position of each
 * ticked one into a Section value. That position is the sole link between a caption and its
 * section.
 */
#include "pos/reports/RepDetalleNotas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/reports/NoteDetailReport.h"

namespace morva::reports {

TFrmRepDetalleNotas::TFrmRepDetalleNotas(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepDetalleNotas"), QStringLiteral("Detalle de Notas")) {
    fecha1 = addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"));
    fecha2 = addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"));
    QGroupBox* choice = addGroup(QStringLiteral("Parametros"));
    RbGeneral = addRadio(choice, QStringLiteral("RbGeneral"), QStringLiteral("General"), true);
    RbDetallado = addRadio(choice, QStringLiteral("RbDetallado"), QStringLiteral("Detallado"));
    Parametros = new QGroupBox(choice);
    Parametros->setObjectName(QStringLiteral("Parametros"));
    auto* list = new QVBoxLayout(Parametros);
    list->addWidget(new QLabel(QStringLiteral("Excluir los siguientes datos:"), Parametros));
    int n = 0;
    // The order of these captions must match DetallesNotasOptions::Section; moving one alone would
    // exclude the wrong section.
    for (const char* caption : {"Notas", "Facturas Canceladas", "Notas sin Factura", "Notas con Factura", "Canceladas",
                                "Devoluciones", "Descuentos"}) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), Parametros);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(++n));
        list->addWidget(box);
        exclusions << box;
    }
    choice->layout()->addWidget(Parametros);
    // Hiding the box leaves its ticks as they are, so they are still there when RbGeneral is
    // chosen again.
    connect(RbGeneral, &QRadioButton::toggled, Parametros, &QWidget::setVisible);
}

std::optional<ReportRequest> TFrmRepDetalleNotas::request() {
    DetallesNotasOptions options{rangeOf(fecha1, fecha2), RbDetallado->isChecked(), {}};
    // A tick on "Notas sin Factura", the third box, is i = 2 here although its object name is
    // CheckBox3, because the names count from 1.
    for (int i = 0; i < exclusions.size(); ++i)
        if (exclusions[i]->isChecked()) options.excluded.insert(static_cast<DetallesNotasOptions::Section>(i));
    return options.request(ctx_.cnn().dialect());
}

}  // namespace morva::reports
