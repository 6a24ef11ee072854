#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace morva::db {
class Database;
}

namespace morva::reports {

// Told the phase ("Importando Productos...") and how far it is.
using PhaseProgress = std::function<void(const QString& status, int done, int total)>;

struct CatalogueOptions {
    bool prices = false;         // also the prices of products already here
    bool stock = false;          // copy the stock figure
    bool deleteMissing = false;  // delete local products the other database lacks
};

// Takes the other company database's catalogue into `local` in one
// transaction: products by Id with their family and supplier by exact name,
// the components replaced, the counter "Productos" at the highest Id + 1.
void importCatalogue(db::Database& local, db::Database& other, const CatalogueOptions& options,
                     const PhaseProgress& progress);

// Subtracts from local stock the sale lines the other database recorded in
// the month before `now`, each line once for branch `sucursal`, marking each
// in the other database's Tbl_App_HistorialSincronizacion. The marks are
// committed only with the local change, which is undone when they cannot be.
// Returns the number of products changed.
int syncBranchSales(db::Database& local, db::Database& other, int sucursal, const QDateTime& now, bool deleteMissing,
                    const PhaseProgress& progress);

}  // namespace morva::reports
