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

struct BranchSales {
    int changed = 0;       // products whose stock changed
    QString marksPending;  // why the branch's file took no marks now; empty when it did
};

// Subtracts from local stock the sale lines the branch's database recorded in
// the month before `now`, each line once for branch `sucursal`; the branch's
// Tbl_App_HistorialSincronizacion keeps which lines were taken. The marks of
// the lines taken are kept here with the stock change
// (tbl_app_PendingBranchMarks) and written into the branch's file after it is
// committed; those the file cannot take now stay pending and are written
// first on the next run for `branchFile` (the file's own path) and `sucursal`,
// the lines never taken twice. Throws, with nothing changed, when that first
// writing or the stock change fails.
BranchSales syncBranchSales(db::Database& local, db::Database& branch, const QString& branchFile, int sucursal,
                            const QDateTime& now, bool deleteMissing, const PhaseProgress& progress);

}  // namespace morva::reports
