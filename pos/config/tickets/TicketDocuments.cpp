/*
 * Translates between the stored print settings of each ticket document and the choices its tab
 * shows, and names the template to design. ticketTabs() supplies the setting ids and captions, and
 * the remaining functions convert plain values without touching a database or a widget. kindOf()
 * and modeBoxes() serve reading; kindValue(), modeValue() and copiesValue() give the text to
 * store.
 */
#include "pos/config/tickets/TicketDocuments.h"

namespace morva::config {

using core::TicketDocument;

const QList<TicketTab>& ticketTabs() {
    const QString ticket = QStringLiteral("Previsualizar Ticket");
    const QString plain = QStringLiteral("Previsualizar");
    // The four numbers are the ids for kind, printer, copies and mode, in that order: the cash
    // sale uses 41, 42, 53 and 54. A last `true` keeps the preview tick when print is cleared.
    // "Cambios" has no document, and its zeros mean no settings rows.
    static const QList<TicketTab> tabs = {
        {"Venta en Efectivo", TicketDocument::Venta, 41, 42, 53, 54, "Imprimir Ticket de Venta", ticket,
         "Modificar Ticket de Venta"},
        {"Ventas a Crédito", TicketDocument::VentaCredito, 65, 66, 67, 68, "Imprimir Ticket de Venta", ticket,
         "Modificar Ticket de Venta a Crédito"},
        {"Cotización", TicketDocument::Cotizacion, 43, 44, 55, 56, "Imprimir Ticket de Cotización", ticket,
         "Modificar Cotización"},
        {"Pagos de Créditos", TicketDocument::Credito, 45, 46, 57, 58, "Imprimir Ticket de Crédito", ticket,
         "Modificar Ticket Pago Crédito", true},
        {"Retiro", TicketDocument::Retiro, 47, 48, 59, 60, "Imprimir Ticket de Retiro", ticket, "Modificar Retiro"},
        {"Corte", TicketDocument::Corte, 49, 50, 61, 62, "Imprimir Ticket de Corte", ticket, "Modificar Corte de Caja"},
        {"Apartado", TicketDocument::Apartado, 51, 52, 63, 64, "Imprimir Ticket de Apartado", ticket,
         "Modificar Ticket de Apartado"},
        {"Remisiones", TicketDocument::Remision, 115, 116, 117, 118, "Imprimir Remisión", plain,
         "Modificar Ticket Remisión", true},
        {"Traspasos", TicketDocument::Traspaso, 127, 128, 129, 130, "Imprimir Traspaso", plain,
         "Modificar Ticket Traspaso", true},
        {"Cambios", std::nullopt, 0, 0, 0, 0, {}, {}, "Modificar Vale"},
    };
    return tabs;
}

PrinterKind kindOf(const TicketTab& tab, int stored) {
    if (stored == 1) return PrinterKind::Mini;
    // A stored 0 is text-only on the cash sale but regular elsewhere. A tab without a document
    // never equals Venta, so it falls through to regular.
    if (tab.document == TicketDocument::Venta && stored != 2) return PrinterKind::TextOnly;
    return PrinterKind::Regular;
}

QString kindValue(const TicketTab& tab, PrinterKind kind) {
    switch (kind) {
    case PrinterKind::Mini:
        return QStringLiteral("1");
    case PrinterKind::TextOnly:
        return QStringLiteral("3");
    case PrinterKind::Regular:
        break;
    }
    // Both texts read back as regular through kindOf() on their own tabs. The cash sale needs "2",
    // because there a "0" would come back as text-only.
    return tab.document == TicketDocument::VentaCredito ? QStringLiteral("0") : QStringLiteral("2");
}

ModeBoxes modeBoxes(int mode) {
    switch (mode) {
    case 0:
        return {false, false, false};
    case 1:
        return {true, false, true};
    case 2:
        return {true, true, true};
    // An unknown mode, such as 3, still prints but has its preview box cleared and disabled.
    default:
        return {true, false, false};
    }
}

QString modeValue(bool print, bool preview) {
    // Print is tested first because a preview tick may remain after print is cleared; it must not
    // turn the mode into "2".
    if (!print) return QStringLiteral("0");
    return preview ? QStringLiteral("2") : QStringLiteral("1");
}

// Position 0 is one copy, so position 2 gives "3"; -1, no selection, gives "0".
QString copiesValue(int index) { return QString::number(index < 0 ? 0 : index + 1); }

QString blankTemplate(const QString& name) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<report name=\"%1\" size=\"8\">\n"
               "  <page width=\"80\" height=\"auto\" margins=\"0\"/>\n"
               "  <title height=\"4\"/>\n"
               "</report>\n")
        .arg(name);
}

QString templateFor(const TicketTab& tab, PrinterKind kind) {
    // Must come before the document is dereferenced below, as this tab has none.
    if (!tab.document) return kValeCambio;
    const devices::TemplatePair pair = core::templatesOf(*tab.document);
    // Text-only shares the laser template with regular.
    return kind == PrinterKind::Mini ? pair.mini : pair.laser;
}

}  // namespace morva::config
