/*
 * Joins the separate version steps into one ordered list and, apart from them, brings a database
 * up to what a new one holds. upgradeSteps pairs each starting version with the function that
 * leaves it and turns the pairs into UpgradeStep values without running them.
 * alignWithFreshDatabase takes no version: it adds rows, a column and a table that belong to no
 * step, then makes the indexes and views. It expects tables made by the steps, so it belongs after
 * them.
 */
#include "updater/steps/UpgradeSteps.h"

#include "schema/LookupIndexes.h"
#include "schema/SeedRows.h"
#include "schema/Views.h"
#include "updater/VersionChain.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {

// Adding a version takes a new pair at its place in the order and a function of the matching name;
// a step missing from this table is not part of the result, even if its function exists.
QList<UpgradeStep> upgradeSteps() {
    // The order is by version number, not by text or decimal value: 5.10 stands after 5.9 and
    // 5.13.6 before 5.13.12, which sorting as strings would turn round. Keep it by hand.
    const std::pair<const char*, void (*)(StepContext&)> chain[] = {{"2", &actualizarDesde2},
                                                                    {"5.1", &actualizarDesde5_1},
                                                                    {"5.1.1", &actualizarDesde5_1_1},
                                                                    {"5.2", &actualizarDesde5_2},
                                                                    {"5.3", &actualizarDesde5_3},
                                                                    {"5.3.1", &actualizarDesde5_3_1},
                                                                    {"5.3.2", &actualizarDesde5_3_2},
                                                                    {"5.3.3", &actualizarDesde5_3_3},
                                                                    {"5.3.4", &actualizarDesde5_3_4},
                                                                    {"5.4", &actualizarDesde5_4},
                                                                    {"5.4.1", &actualizarDesde5_4_1},
                                                                    {"5.4.2", &actualizarDesde5_4_2},
                                                                    {"5.5", &actualizarDesde5_5},
                                                                    {"5.5.1", &actualizarDesde5_5_1},
                                                                    {"5.5.2", &actualizarDesde5_5_2},
                                                                    {"5.6", &actualizarDesde5_6},
                                                                    {"5.6.1", &actualizarDesde5_6_1},
                                                                    {"5.6.2", &actualizarDesde5_6_2},
                                                                    {"5.7", &actualizarDesde5_7},
                                                                    {"5.8", &actualizarDesde5_8},
                                                                    {"5.8.1", &actualizarDesde5_8_1},
                                                                    {"5.9", &actualizarDesde5_9},
                                                                    {"5.10", &actualizarDesde5_10},
                                                                    {"5.10.1", &actualizarDesde5_10_1},
                                                                    {"5.11", &actualizarDesde5_11},
                                                                    {"5.11.1", &actualizarDesde5_11_1},
                                                                    {"5.11.2", &actualizarDesde5_11_2},
                                                                    {"5.11.3", &actualizarDesde5_11_3},
                                                                    {"5.12", &actualizarDesde5_12},
                                                                    {"5.13", &actualizarDesde5_13},
                                                                    {"5.13.6", &actualizarDesde5_13_6},
                                                                    {"5.13.8", &actualizarDesde5_13_8},
                                                                    {"5.13.9", &actualizarDesde5_13_9},
                                                                    {"5.13.12", &actualizarDesde5_13_12},
                                                                    {"5.13.14", &actualizarDesde5_13_14},
                                                                    {"5.13.15", &actualizarDesde5_13_15}};
    QList<UpgradeStep> steps;
    // chainStep is given the starting version and the function, but no end version, so a step's
    // target cannot be set here. run is passed as a pointer and is not called in this loop.
    for (const auto& [start, run] : chain) steps << chainStep(QString::fromLatin1(start), run);
    return steps;
}

// Nothing is caught here and no transaction is opened, so an exception from one call reaches the
// caller and the later calls are skipped.
void alignWithFreshDatabase(db::Database& db) {
    // The cash-withdrawal cancellation came with no step of its own.
    db::addMissingSeedRows(db, QStringLiteral("Tbl_App_Modulos"), {356});
    // Comes after the seed row for 356, so that the right given to user 1 refers to a module that
    // exists.
    grant(db, 1, {356});
    // The spreadsheet import and the work-order fields keep their choices in one row.
    db::addMissingSeedRows(db, QStringLiteral("Tbl_Hist_ImportacionExcel"));
    // No numbers are passed, so the call is not narrowed to chosen rows, unlike those for modules
    // and settings, which name 356, 216 and 217.
    db::addMissingSeedRows(db, QStringLiteral("tbl_app_OrdenesDeTrabajo_Campos"));
    // The choice to send a password without TLS, per account.
    db::addMissingSeedRows(db, QStringLiteral("tbl_app_configuracion"), {216, 217});
    // The table comes from actualizarDesde5_1_1, and this column has to be present before the
    // views and indexes are made.
    addColumns(db, QStringLiteral("Tbl_App_CorreosCorreoMasivo"), {QStringLiteral("SinCifrar")});
    // Branch-sales lines whose mark the branch's file is still to receive.
    createTable(db, QStringLiteral("tbl_app_PendingBranchMarks"));
    // Indexes and views come last because they are built on tables and columns: an index on a
    // column that is not there yet cannot be created. Put any new table or column above this line.
    db::createLookupIndexes(db);
    db::createViews(db);
}

}  // namespace morva::updater
