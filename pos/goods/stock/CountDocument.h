#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "pos/goods/stock/MoveStamp.h"
#include "pos/goods/stock/StockCount.h"

namespace morva::db {
class Database;
}

namespace morva::goods {

// Applies a count as one transaction: the header (with its date), one line
// per counted product and, with automatic adjustments, each difference moved
// into the counted store and logged as an "Ajuste por Inventario Físico"
// adjustment. Returns the header's Id. Throws DbError.
qint64 applyCount(db::Database& db, const StockCount& count, const QString& almacenNombre, bool ajustesAuto,
                  const MoveStamp& stamp);

// Captures parked under a name in tbl_app_InvFisGuardado.
class ParkedCounts {
public:
    explicit ParkedCounts(db::Database& db) : db_(db) {}

    bool exists(const QString& nombre) const;
    // A product the name already holds adds to its parked quantity.
    void park(const QString& nombre, const StockCount& count);
    // The parked store and lines against today's stock; nullopt for an unknown
    // name. Products no longer in the catalogue are left out.
    std::optional<StockCount> reopen(const QString& nombre) const;

private:
    db::Database& db_;
};

}  // namespace morva::goods
