// ActualizarDesde5_11_2 to ActualizarDesde5_13: from 5.11.2 to 5.13.1.
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {
namespace {

// The company's copy is kept as "<name>_Respaldo_13_1" before the new one.
Report renewedReport(const char* name) {
    // The third value is what sets these reports apart from the plain Report entries in the other
    // steps, which leave it out: it is the ending for the backup's name. It is fixed to this
    // update, so a later renewal of the same report needs its own ending, or both backups would
    // claim one name. The file's name and its log texts come from the same `name` and can't drift
    // apart.
    return {QLatin1String(name), CopyTexts::report(QLatin1String(name)), QStringLiteral("13_1")};
}

}  // namespace

// The new modules 351 and 352 go under the existing module 115, so no parent row is added here. In
// newColumns the capitalised table name is for the error line and the lower-case one is the table
// changed. Reports and library come last, after the table work.
void actualizarDesde5_11_2(StepContext& context) {
    runActions(context, {
                            kAddingRows,
                            kRowsAdded,
                            kUpdatingAdded,
                            adminModules({{351, "Ajustes por Fecha", 115}, {352, "Caducidades", 115}}),
                            kUpdatingTables,
                            newColumns("Creando Variable BasculaCompras a tabla Tbl_App_Productos...",
                                       "Tbl_App_Productos", "tbl_app_productos", {"BasculaCompras"}),
                            kTablesDone,
                            kAddingFiles,
                            Report{"AjustesPorFecha.fr3", CopyTexts::report("AjustesPorFecha.fr3")},
                            Report{"HistorialClientes.fr3", CopyTexts::report("HistorialClientes.fr3")},
                            Library{CopyTexts::library("Archivo Fiscora.dll copiado correctamente...")},
                        });
}

void actualizarDesde5_11_3(StepContext& context) {
    // Two actions are written out instead of using newColumns, which lets their error lines speak
    // of "variables" and name the table in their own words. Both carry the number 5, so the
    // table's name is what tells them apart in the log.
    runActions(
        context,
        {
            kAddingRows,
            kRowsAdded,
            kUpdatingAdded,
            adminModules({{353, "Exportación de Ventas", 24}, {354, "Apartados", 24}}),
            kUpdatingTables,
            newColumns("Creando Variable Almacen a tabla Tbl_App_SaldosApartados...", "Tbl_App_SaldosApartados",
                       "tbl_app_saldosapartados", {"Almacen"}),
            Guarded{"Creando Variables nuevas a tabla Tbl_App_Clientes...",
                    " - Error en el proceso 5; No se pudo agregar variables a tabla Tbl_App_Clientes",
                    [](StepContext& c) {
                        // Three columns in one call, so a failure at one of them is logged with
                        // the single error line for the customers table and doesn't say which
                        // column it was.
                        addColumns(c.db, "tbl_app_clientes", {"CodigoContable", "IdNomina", "CodigoSegmentoNegocio"});
                    }},
            Guarded{"Creando Variables nuevas a tabla Tbl_App_Productos...",
                    " - Error en el proceso 5; No se pudo agregar variables a tabla Tbl_App_Productos",
                    [](StepContext& c) { addColumns(c.db, "tbl_app_productos", {"Dolares"}); }},
            kTablesDone,
        });
}

void actualizarDesde5_12(StepContext& context) {
    // Module 355, under 14, is the only change made here. The table and file entries are still in
    // the list, though no table or report action stands between or after them.
    runActions(context, {
                            kAddingRows,
                            kRowsAdded,
                            kUpdatingAdded,
                            adminModules({{355, "Cambio de Fecha de Pago", 14}}),
                            kUpdatingTables,
                            kTablesDone,
                            kAddingFiles,
                        });
}

// Names module 355 again, with the id and parent the step from 5.12 gives it and a lower-case
// spelling, so it means the same module and not a second one. The three reports go through
// renewedReport because companies may have altered their copies, and those are to be kept.
void actualizarDesde5_13(StepContext& context) {
    runActions(context, {
                            kAddingRows,
                            kRowsAdded,
                            kUpdatingAdded,
                            adminModules({{355, "Cambio de fecha de pago", 14}}),
                            kUpdatingTables,
                            savedQueryLine("Creando Nuevo View_App_SaldosConCosto...",
                                           " - Error en el proceso 4; No se pudo crear Nuevo View_App_SaldosConCosto"),
                            kTablesDone,
                            kAddingFiles,
                            renewedReport("Diario.fr3"),
                            renewedReport("EstadoDeCuentaSinDetalle.fr3"),
                            renewedReport("DetallesNotas.fr3"),
                        });
}

}  // namespace morva::updater
