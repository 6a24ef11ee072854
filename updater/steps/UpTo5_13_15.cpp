// ActualizarDesde5_13_6 to ActualizarDesde5_13_14: from 5.13.1 to 5.13.15.
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {

// Only the backup before the 5.13 maintenance steps.
void actualizarDesde5_13_6(StepContext&) {}

// The seals become long text: both engines keep them so already.
void actualizarDesde5_13_8(StepContext& context) {
    // Both actions look for the column SelloSAT: "SelloSAT2" in the second announcement stands for
    // the same column in Tbl_App_PRE_CFDIs. The error line of the first spells its table
    // differently from the one checked, so search the code for Tbl_App_CFDIs, not for the logged
    // name.
    runActions(context, {
                            kUpdatingTables,
                            Guarded{"Cambio a LongText la columna SelloSAT...",
                                    " - Error en el proceso 5; No se pudo modificar la tabla Tbl_App_CFdi",
                                    [](StepContext& c) { requireColumn(c.db, "Tbl_App_CFDIs", "SelloSAT"); }},
                            Guarded{"Cambio a LongText la columna SelloSAT2...",
                                    " - Error en el proceso 5; No se pudo modificar la tabla Tbl_App_PRE_CFDIs",
                                    [](StepContext& c) { requireColumn(c.db, "Tbl_App_PRE_CFDIs", "SelloSAT"); }},
                            kTablesDone,
                            kAddingFiles,
                            Library{CopyTexts::library("Fiscora.dll copiado correctamente...")},
                        });
}

void actualizarDesde5_13_9(StepContext& context) {
    // Once Id is no longer unique, several cancelled invoices can share one, so code reading this
    // table can't expect a single row for an Id. SQLite can't drop a primary key or unique
    // constraint in place; there the table has to be made anew.
    runActions(context,
               {
                   kUpdatingTables,
                   Guarded{"Borrando indice unico en facturas canceladas...",
                           " - Error en el proceso 5; No se pudo borrar el indice en facturas canceladas",
                           [](StepContext& c) { dropKeyConstraints(c, "tbl_app_saldosfacturascanceladas", "Id"); }},
                   kTablesDone,
                   kAddingFiles,
                   Report{"SeguimientoCot.fr3", CopyTexts::report("SeguimientoCot.fr3")},
               });
}

void actualizarDesde5_13_12(StepContext& context) {
    // The announcements use shorter names than the database: "Tbl_App_SaldosEntregas" stands for
    // Tbl_App_SaldosEntregaMercancia and "Tbl_App_KardexEntregas" for
    // Tbl_App_KardexEntregaMercancia. The last two arguments decide which table and which columns
    // are changed.
    runActions(context, {
                            kUpdatingTables,
                            newColumns("Creando Variable cliente a tabla Tbl_App_SaldosEntregas...",
                                       "Tbl_App_SaldosEntregaMercancia", "Tbl_App_SaldosEntregaMercancia", {"Cliente"}),
                            newColumns("Creando Variable cliente a tabla Tbl_App_KardexEntregas...",
                                       "Tbl_App_KardexEntregaMercancia", "Tbl_App_KardexEntregaMercancia", {"Cliente"}),
                            newColumns("Creando Variable vendedor a tabla Tbl_Tmp_Ticket...", "Tbl_Tmp_Ticket",
                                       "Tbl_Tmp_Ticket", {"Vendedor"}),
                        });
}

void actualizarDesde5_13_14(StepContext& context) {
    // Used for the invoices and for their PRE counterpart, so both get the same six columns. The
    // two announcements below are identical; the name for the error line, "Tbl_App_CFDi" or
    // "Tbl_App_PRECFDi", is what differs in the texts.
    const QStringList ine{"TipoProceso",  "TipoComite", "IdContabilidadNacional",
                          "ClaveEntidad", "Ambito",     "IdContabilidadEstatal"};
    runActions(
        context,
        {
            kUpdatingTables,
            newColumns("Creando Variables  a tabla Tbl_App_CFDI...", "Tbl_App_CFDi", "Tbl_App_CFDIs", ine),
            newColumns("Creando Variables  a tabla Tbl_App_CFDI...", "Tbl_App_PRECFDi", "Tbl_App_PRE_CFDIs", ine),
        });
}

}  // namespace morva::updater
