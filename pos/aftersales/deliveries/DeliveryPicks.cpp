/*
 * Keeps the pending and picked lists in balance: add lowers a line's available quantity by what it
 * picks, and remove gives it back.
 */
#include "pos/aftersales/deliveries/DeliveryPicks.h"

#include "common/Decimal.h"

namespace morva::aftersales {

void DeliveryPicks::load(int nota, QList<PendingRow> pending) {
    nota_ = nota;
    pending_ = std::move(pending);
    picked_.clear();
}

void DeliveryPicks::clear() { load(0, {}); }

DeliveryPicks::Added DeliveryPicks::add(int row, double cantidad) {
    if (row < 0 || row >= pending_.size() || cantidad <= 0) return Added::Ignored;
    PendingRow& line = pending_[row];
    if (r4(cantidad) > r4(line.available)) return Added::TooMuch;
    line.available = r4(line.available - cantidad);
    picked_.append({cantidad, line.nombre, line.lineId});
    return Added::Yes;
}

void DeliveryPicks::remove(int row) {
    if (row < 0 || row >= picked_.size()) return;
    const PickedRow taken = picked_.takeAt(row);
    // Matched by line Id, since positions in the two lists are unrelated and one line may have
    // several picks.
    for (PendingRow& line : pending_)
        if (line.lineId == taken.lineId) line.available = r4(line.available + taken.cantidad);
}

}  // namespace morva::aftersales
