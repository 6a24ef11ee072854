/*
 * Three screens that ask for a date range and pass it to the matching request builder. Each
 * constructor creates the option widgets through the base class, and request() reads their state
 * at the moment it is called. The layaway screen also chooses which date the range applies to and
 * refreshes its design button on activation.
 */
#include "pos/reports/catalogues/DocumentListings.h"

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "pos/core/AppContext.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/reports/catalogues/CatalogueListings.h"

namespace morva::reports {

// The base is constructed before the members, so its addCalendar can be used in the initialisers.
// The calendars are created in the order the header declares them.
TFrmRepRemisiones::TFrmRepRemisiones(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepRemisiones"), QStringLiteral("Reporte de Remisiones")),
      Fecha1(addCalendar(QStringLiteral("Fecha1"), QStringLiteral("De:"))),
      Fecha2(addCalendar(QStringLiteral("Fecha2"), QStringLiteral("A:"))) {}

std::optional<ReportRequest> TFrmRepRemisiones::request() {
    return remisionesRequest(ctx_.cnn().dialect(), rangeOf(Fecha1, Fecha2));
}

TFrmRepApartados::TFrmRepApartados(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepApartados"), QStringLiteral("Apartados")),
      fecha1(addCalendar(QStringLiteral("fecha1"), QStringLiteral("De:"))),
      fecha2(addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"))) {
    QGroupBox* by = addGroup(QStringLiteral("Mostrar datos Por:"));
    Rbxcreacion = addRadio(by, QStringLiteral("Rbxcreacion"), QStringLiteral("Creación"), true);
    Rbxvencimiento = addRadio(by, QStringLiteral("Rbxvencimiento"), QStringLiteral("Vencimiento"));
}

// Only the due-date button is read; with it unticked the range applies to the creation date of the
// lines.
std::optional<ReportRequest> TFrmRepApartados::request() {
    return apartadosRequest(rangeOf(fecha1, fecha2), Rbxvencimiento->isChecked());
}

bool TFrmRepApartados::event(QEvent* event) {
    // This listing checks the design right again each time it becomes active.
    if (event->type() == QEvent::WindowActivate) {
        // A failed permission lookup is caught here, so it does not escape into the Qt event loop,
        // and it counts as not having the right.
        try {
            designButton()->setEnabled(core::Permissions(ctx_).Activado(core::permission::kTemplateDesign));
        } catch (const std::exception&) {
            designButton()->setEnabled(false);
        }
    }
    // The activation is only observed, so the base class still handles this event like the others.
    return ReportScreen::event(event);
}

TFrmRepCambios::TFrmRepCambios(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepCambios"), QStringLiteral("Reporte de Cambios de Mercancía")),
      Fecha1(addCalendar(QStringLiteral("Fecha1"), QStringLiteral("De:"))),
      fecha2(addCalendar(QStringLiteral("fecha2"), QStringLiteral("A:"))) {}

std::optional<ReportRequest> TFrmRepCambios::request() { return cambiosRequest(rangeOf(Fecha1, fecha2)); }

}  // namespace morva::reports
