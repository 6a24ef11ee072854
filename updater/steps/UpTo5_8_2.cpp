// ActualizarDesde5_7 to ActualizarDesde5_8_1: from 5.7 to 5.8.2.
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {
namespace {

// statusTable appears in the status text alone, while table is used for the error line and for the
// change itself. The second call shows why they are separate: it announces
// Tbl_App_KardexCancelados but alters Tbl_App_KardexCanceladas. The lambda keeps the pointer, not
// a copy, so table must be a string literal.
Guarded pendingDeliveries(const char* statusTable, const char* table) {
    return {QStringLiteral("Creando Variable PendientesEntrega a tabla %1...").arg(QLatin1String(statusTable)),
            QStringLiteral(" - Error en el proceso 5; No se pudo agregar variable a tabla %1").arg(QLatin1String(table)),
            [table](StepContext& c) { addColumns(c.db, QLatin1String(table), {"PendientesEntrega"}); }};
}

// One name fills both messages and names the table to create. createTable gets nothing else, so a
// step cannot give a table a layout of its own.
Guarded newTable(const char* table) {
    return {QStringLiteral("Creando Tabla %1...").arg(QLatin1String(table)),
            QStringLiteral(" - Error en el proceso 6; No se pudo crear la tabla %1").arg(QLatin1String(table)),
            [table](StepContext& c) { createTable(c.db, QLatin1String(table)); }};
}

}  // namespace

void actualizarDesde5_7(StepContext& context) {
    runActions(context, {
        Announce{"Actualizando nuevos agregados...", " - Actualizando nuevos agregados"},
        // Written whatever the rows hold, as the step always has.
        Guarded{"", " - Error en el proceso 7; No se pudo agregar valores a la tabla de configuraciones",
                [](StepContext& c) {
                    // 193 and 194 are the two Timeout rows that serviceSettings numbers from its
                    // array, 183 plus 10 and 183 plus 11. If a row is absent the update changes
                    // nothing and does not create it.
                    c.db.exec("UPDATE tbl_app_configuracion SET Valor = '30' WHERE Id IN (193, 194)");
                }},
    });
}

void actualizarDesde5_8(StepContext& context) {
    runActions(context, {
        kAddingRows,
        pendingDeliveries("Tbl_App_Kardex", "Tbl_App_Kardex"),
        pendingDeliveries("Tbl_App_KardexCancelados", "Tbl_App_KardexCanceladas"),
        pendingDeliveries("Tbl_App_KardexDevoluciones", "Tbl_App_KardexDevoluciones"),
        newTable("Tbl_App_SaldosEntregaMercancia"),
        newTable("Tbl_App_KardexEntregaMercancia"),
        kTablesDone,
        Announce{"Agregando archivos nuevos...", " - Agregando archivos nuevos"},
        Report{"ComprobanteEntrega.fr3", CopyTexts::report("ComprobanteEntrega.fr3")},
    });
}

// Creates the table alone; its starting rows are filled in by alignWithFreshDatabase.
void actualizarDesde5_8_1(StepContext& context) {
    runActions(context, {
        kAddingRows,
        Announce{"Actualizando Tablas...", " - Actualizando tablas"},
        newTable("Tbl_Hist_ImportacionExcel"),
        kTablesDone,
    });
}

}  // namespace morva::updater
