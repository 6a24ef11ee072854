#pragma once

#include <QList>
#include <array>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::goods {

// "Aplicar Cambio Masivo": which prices of which families change, and how.
struct MassPriceChangeRequest {
    std::array<bool, 5> prices{};   // Precio1 .. Precio5 ticked
    std::optional<double> percent;  // empty box: no percentage pass
    bool percentUp = true;          // "Aumentar" down
    std::optional<double> amount;   // empty box: no amount pass
    bool amountUp = true;
    QList<qint64> families;    // ticked families
    QList<qint64> exceptions;  // products left as they are
};

// Applies the percentage pass, then the amount pass, to the ticked prices of
// the products of the ticked families that are not exceptions; all of it in
// one transaction, so a failure leaves every price as it was. Throws
// db::OutOfRange for a percentage or an amount below zero or past what a
// price holds, and for a statement that would take a price past it, checked
// before it runs; DbError on a fault. The caller refuses a request without
// families.
void applyMassPriceChange(db::Database& db, const MassPriceChangeRequest& request);

}  // namespace morva::goods
