#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "pos/core/DeviceSettings.h"

namespace morva::config {

enum class PrinterKind { Mini, Regular, TextOnly };

// A tab of the "Tickets" page: a printed document and the rows of its
// per-machine print settings.
struct TicketTab {
    QString caption;
    std::optional<core::TicketDocument> document;  // none: the exchange voucher
    int kindId = 0, printerId = 0, copiesId = 0, modeId = 0;
    QString printCaption, previewCaption, designerCaption;
    bool previewKeptOnClear = false;  // clearing print only disables the preview box
};

// The ten tabs in screen order; the last, "Cambios", has only its designer button.
const QList<TicketTab>& ticketTabs();

inline const QString kValeCambio = QStringLiteral("ValeCambio");

// Stored kind -> choice: 1 mini; on the cash sale 2 regular and anything else
// text-only; elsewhere anything else regular.
PrinterKind kindOf(const TicketTab& tab, int stored);
// Choice -> stored kind: mini "1", text-only "3", regular "2" ("0" on the credit sale).
QString kindValue(const TicketTab& tab, PrinterKind kind);

// The print and preview boxes a stored mode shows.
struct ModeBoxes {
    bool print = false;
    bool preview = false;
    bool previewEnabled = false;
};
ModeBoxes modeBoxes(int mode);
// "0" without print, "2" with preview, else "1".
QString modeValue(bool print, bool preview);
// "1" to "5" from the list position; "0" without a selection.
QString copiesValue(int index);

// What the designer starts from for a template that exists nowhere yet: a
// narrow page with an empty title band.
QString blankTemplate(const QString& name);

// The template the tab's designer button opens with this choice.
QString templateFor(const TicketTab& tab, PrinterKind kind);

}  // namespace morva::config
