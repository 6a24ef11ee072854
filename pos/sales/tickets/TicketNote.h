#pragma once

#include <QString>

#include "pos/core/DeviceSettings.h"
#include "pos/sales/tickets/TicketContext.h"
#include "reporting/ReportData.h"

namespace morva::sales {

// A stored sale note to print: which document's templates and settings, and
// the values that are not stored with it.
struct NotePrint {
    int nota = 0;
    core::TicketDocument document = core::TicketDocument::Venta;  // Venta, VentaCredito or Apartado
    devices::PrintSettings settings;
    double plainTextTotal = 0;  // "Total:" of the plain-text copy
    QString mensajeRPM;
    double monedero = 0;
};

// Everything the note templates read, from the stored note: "Fdata",
// "frxDBDataset2", "FDDatosPrincipal", "FDCliente", "DSDatosExtrasNotas",
// "FDConLetraenprincipal", "FDAdeudo" and the variables. Built in memory for
// this print alone, so two workstations never share print rows.
report::ReportData noteReportData(const TicketContext& context, const NotePrint& note);

// Prints the note from its data by the printing rule; a cash note whose kind
// is neither 1 nor 2 prints the plain-text ticket. Template, printer and
// database faults throw.
void printNote(const TicketContext& context, const NotePrint& note, report::ReportData data);

// The plain-text copy: the ticket lines to ConfPuertoImpresora, then a page
// holding a "." on the default printer.
void printPlainText(const TicketContext& context, const report::ReportData& data, const NotePrint& note);

// The cash drawer: the "Dummy" page on `printer` opens the drawer attached to it.
void openCashDrawer(const TicketContext& context, const QString& printer);

}  // namespace morva::sales
