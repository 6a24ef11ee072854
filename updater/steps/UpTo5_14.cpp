// ActualizarDesde5_13_15: from 5.13.15 to 5.14, CFDI 3.3.
#include "updater/steps/SatCatalogues.h"
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {
namespace {

// The SAT unit key of the shipped units 1 to 14.
const char* const kUnitKeys[] = {"H87", "KGM", "LTR", "MTR", "FOT", "INH", "LBR",
                                 "YRD", "GRM", "CMT", "MLT", "XBX", "XUN", "A75"};

// Every failure here fails the step with the engine's text.
Guarded columns(const char* status, const char* table, const QStringList& names) {
    // The empty second text stands where other steps put their own error line. `names` is copied
    // into the lambda because the parameter is a reference that may be gone when the action runs;
    // `table` is kept as a pointer and must be a literal.
    return {QString::fromUtf8(status), QString(),
            [table, names](StepContext& c) { addColumns(c.db, QLatin1String(table), names); }};
}

// Same pattern as `columns`: no error line of its own, and a captured pointer that has to outlive
// the action.
Guarded table(const char* name) {
    return {QStringLiteral("Creando Tabla %1...").arg(QLatin1String(name)), QString(),
            [name](StepContext& c) { createTable(c.db, QLatin1String(name)); }};
}

// A key the user has given a unit or product stays.
void giveUnitKeys(StepContext& c) {
    // Units count from 1 and the array from 0, so unit 1 gets "H87" and unit 14 gets "A75". The
    // bound 14 has to equal the number of keys; units a company added beyond it are left alone.
    for (int unit = 1; unit <= 14; ++unit) {
        const QVariantMap values{{"clave", QLatin1String(kUnitKeys[unit - 1])}, {"unidad", unit}};
        // A product of unit 2 without a key gets "KGM". Both tests are needed because NULL = ''
        // isn't true in SQL. The parentheses matter too: AND binds tighter than OR, so without
        // them every product with an empty key would get the key of unit 1 in the first round.
        c.db.exec(
            "UPDATE tbl_app_productos SET UnidadSAT = :clave WHERE Unidad = :unidad AND "
            "(UnidadSAT IS NULL OR UnidadSAT = '')",
            values);
        // The same key for the unit itself, found by its Id, where the products are found by
        // Unidad. Both statements use the same two bound names and can share `values`.
        c.db.exec(
            "UPDATE Tbl_App_Unidades SET ClaveSAT = :clave WHERE Id = :unidad AND "
            "(ClaveSAT IS NULL OR ClaveSAT = '')",
            values);
    }
}

}  // namespace

void actualizarDesde5_13_15(StepContext& context) {
    // The invoice lines and their PRE counterpart share this list so that their columns stay the
    // same.
    const QStringList lineKeys{"ClaveUnidad", "ClaveSAT", "NoIdentificacion", "IVA", "IEPS"};
    // The order counts: giveUnitKeys writes to UnidadSAT and ClaveSAT, so both columns must be
    // added first, and the catalogues need their three tables. The report has no copy texts,
    // unlike those of the other steps.
    runActions(
        context,
        {
            kAddingRows,
            kUpdatingTables,
            columns("Creando Variable UnidadSAT a tabla Tbl_App_Productos...", "tbl_app_productos",
                    {"UnidadSAT", "ClaveSAT"}),
            columns("Creando Variable ClaveSAT a tabla Tbl_App_Unidades...", "Tbl_App_Unidades", {"ClaveSAT"}),
            table("Tbl_SAT_Unidades"),
            table("Tbl_SAT_ClavesProductosYServicios"),
            table("Tbl_SAT_Clasif_ClavesProductosYServicios"),
            Unguarded{"",
                      [](StepContext& c) {
                          // The rows come from a file in the update package, and the callback
                          // passes the copied and total counts on to the progress display. It
                          // holds `c` by reference, so it must not be kept beyond this action.
                          copySatCatalogues(c.db, c.frame.packageFile(kSatCatalogueFile),
                                            [&c](int copied, int total) { c.frame.ui().progress(copied, total); });
                      }},
            Unguarded{"", &giveUnitKeys},
            columns("Creando Variable UsoCFDI a tabla Tbl_App_CFDIs...", "Tbl_App_CFDIs", {"UsoCFDI"}),
            columns("Creando Variable UsoCFDI a tabla Tbl_App_SaldosCFDI...", "tbl_app_saldosCFDI", {"RFCCliente"}),
            columns("Creando Variable ClaveUnidad a tabla Tbl_App_KardexCFDI...", "tbl_app_kardexCFDI", lineKeys),
            columns("Creando Variable UsoCFDI a tabla Tbl_App_PRE_CFDIs...", "Tbl_App_PRE_CFDIs", {"UsoCFDI"}),
            columns("Creando Variable UsoCFDI a tabla Tbl_App_PRE_SaldosCFDI...", "tbl_app_PRE_saldosCFDI",
                    {"RFCCliente"}),
            columns("Creando Variable ClaveUnidad a tabla Tbl_App_PRE_KardexCFDI...", "tbl_app_PRE_kardexCFDI",
                    lineKeys),
            Report{"CFDI33.fr3", std::nullopt},
        });
}

}  // namespace morva::updater
