#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "pos/aftersales/deliveries/DeliveryPicks.h"
#include "pos/devices/PrintRule.h"
#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// Which notes with goods pending the list shows.
struct PendingNotesFilter {
    enum class By { All = 1, Note = 2, Customer = 3 };
    By by = By::All;
    int value = 0;  // the note, or the customer
};

// A note with goods still to hand over.
struct PendingNote {
    int nota = 0;
    QDate fecha;  // of its latest line
    double total = 0;
};

// A line already partly or wholly handed over.
struct DeliveredLine {
    double cantidadEntregada = 0;
    QString nombre;
};

// Deliveries of pending goods without their windows: the notes and lines
// still pending, the delivery itself (one transaction) and its receipt.
class DeliveryService {
public:
    DeliveryService(core::AppContext& ctx, devices::Printer printer) : ctx_(ctx), printer_(std::move(printer)) {}

    QList<PendingNote> pendingNotes(const PendingNotesFilter& filter) const;
    // A note as the list shows it: "Id - dd/mmm/yyyy - $total".
    static QString noteText(const PendingNote& note);
    QList<PendingRow> pendingLines(int nota) const;
    QList<DeliveredLine> deliveredLines(int nota) const;

    // "Entregar": after its question, stores the picks of note `nota` and
    // previews the receipt; the delivery's Id.
    std::optional<qint64> deliver(int nota, const QList<PickedRow>& picked);

    // The receipt's datasets for delivery `entrega`.
    report::ReportData receiptData(qint64 entrega) const;
    void showReceipt(qint64 entrega);

    const devices::Printer& printer() const { return printer_; }

private:
    core::AppContext& ctx_;
    devices::Printer printer_;
};

}  // namespace morva::aftersales
