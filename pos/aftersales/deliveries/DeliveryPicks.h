#pragma once

#include <QList>
#include <QString>

namespace morva::aftersales {

// A line of a note with goods still to hand over.
struct PendingRow {
    qint64 lineId = 0;     // tbl_app_kardex.Id
    double available = 0;  // still to pick: PendientesEntrega less what is picked
    QString nombre;
};

// A quantity picked for this delivery.
struct PickedRow {
    double cantidad = 0;
    QString nombre;
    qint64 lineId = 0;
};

// The two grids of the delivery window without their widgets: the selected
// note's pending lines and the quantities picked from them.
class DeliveryPicks {
public:
    enum class Added { Ignored, TooMuch, Yes };

    // The pending lines of note `nota`; nothing picked.
    void load(int nota, QList<PendingRow> pending);
    // No note, nothing pending or picked.
    void clear();
    // Moves `cantidad` of pending row `row` into the picks: nothing for a
    // quantity of zero or less, TooMuch above what the row has available.
    Added add(int row, double cantidad);
    // Takes picked row `row` out, giving its quantity back to its line.
    void remove(int row);

    int nota() const { return nota_; }
    const QList<PendingRow>& pending() const { return pending_; }
    const QList<PickedRow>& picked() const { return picked_; }

private:
    int nota_ = 0;
    QList<PendingRow> pending_;
    QList<PickedRow> picked_;
};

}  // namespace morva::aftersales
