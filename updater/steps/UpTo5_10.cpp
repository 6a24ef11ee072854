// ActualizarDesde5_7 to ActualizarDesde5_9: from 5.7 to 5.10.
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {
namespace {

// `statusTable` is just for the line shown, while `table` goes into the error line and is the
// table changed. They differ for the cancelled lines: the announcement says
// Tbl_App_KardexCancelados and the column goes to Tbl_App_KardexCanceladas. The lambda keeps the
// bare pointer `table`, so callers must pass text that outlives the action, as the string literals
// here do.
Guarded pendingDeliveries(const char* statusTable, const char* table) {
    return {
        QStringLiteral("Creando Variable PendientesEntrega a tabla %1...").arg(QLatin1String(statusTable)),
        QStringLiteral(" - Error en el proceso 5; No se pudo agregar variable a tabla %1").arg(QLatin1String(table)),
        [table](StepContext& c) { addColumns(c.db, QLatin1String(table), {"PendientesEntrega"}); }};
}

// Sale-line names become long text: both engines keep them so already.
Guarded longNames(const char* table, const char* column = "Nombre", const char* errorTable = nullptr) {
    // A QString of its own, which the lambda copies, so the table name doesn't depend on the
    // caller's pointer. `column` is still captured as a pointer and has to be a literal or
    // something that lives as long.
    const QString shown = QLatin1String(table);
    // The column fills %1 and the table %2. With `errorTable` null, the error line names the same
    // table; with "Tbl_App_kardex", that spelling appears in the error line alone, and the column
    // is still looked up in `shown`. The action calls requireColumn and passes no new type, so it
    // asks for the column instead of describing a change to it.
    return {QStringLiteral("Modificando Variable %1 a tabla %2...").arg(QLatin1String(column), shown),
            QStringLiteral(" - Error en el proceso 5; No se pudo agregar variable a tabla %1")
                .arg(errorTable ? QLatin1String(errorTable) : shown),
            [shown, column](StepContext& c) { requireColumn(c.db, shown, QLatin1String(column)); }};
}

// The table is fixed here, so a caller gives just the column: "Usuario" yields "Creando Variable
// Usuario a tabla Tbl_App_KardexEntregaMercancia...". newColumns takes the name for the error line
// first and the table to change second, and here they are the same.
Guarded deliveryColumn(const char* column) {
    return newColumns(
        QStringLiteral("Creando Variable %1 a tabla Tbl_App_KardexEntregaMercancia...").arg(QLatin1String(column)),
        "Tbl_App_KardexEntregaMercancia", "Tbl_App_KardexEntregaMercancia", {QLatin1String(column)});
}

}  // namespace

// One statement is the whole work of this step; it touches no table definition and copies no file.
void actualizarDesde5_7(StepContext& context) {
    runActions(context,
               {
                   Announce{"Actualizando nuevos agregados...", " - Actualizando nuevos agregados"},
                   // Written whatever the rows hold, as the step always has.
                   Guarded{"", " - Error en el proceso 7; No se pudo agregar valores a la tabla de configuraciones",
                           [](StepContext& c) {
                               // An UPDATE alone: where a company lacks row 193 or 194, none is
                               // added and no error follows. A value the user chose is overwritten
                               // with the text '30', and running the step again leaves the same
                               // result.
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

// Makes the table that the step from 5.11 later widens with its customer columns, so it has to
// come before that one.
void actualizarDesde5_8_1(StepContext& context) {
    runActions(context, {
                            kAddingRows,
                            Announce{"Actualizando Tablas...", " - Actualizando tablas"},
                            newTable("Tbl_Hist_ImportacionExcel"),
                            kTablesDone,
                        });
}

// Modules and settings are written first, then the tables are changed, then the report is copied.
// Of the 15 longNames entries, 13 look for Nombre; the warehouse transfers and the deliveries keep
// the product's name in Producto and therefore pass that column. The old KardexProducto view is
// announced as dropped before the new one is announced as created, an order to keep because a view
// can't be created under a name still in use.
void actualizarDesde5_9(StepContext& context) {
    runActions(context,
               {
                   kAddingRows,
                   kRowsAdded,
                   kUpdatingAdded,
                   Guarded{"", kSettingsError,
                           [](StepContext& c) {
                               // A setting is given by its id, its name and its value, and the
                               // value is a text even for a yes or no choice, here "0" for both.
                               // The ids carry on into the next steps, which start at 210, so a
                               // new setting must not reuse one.
                               nameSettings(c, {{208, "Abrir cajón aunque no se imprima ticket", "0"},
                                                {209, "No descontar existencias en entregas pendientes", "0"}});
                           }},
                   // The administrator holds "Eliminar ventas" too, as in a new database.
                   adminModules({{335, "Entregas de Mercancía", 0},
                                 {336, "Entregar Mercancía", 335},
                                 {337, "Ver Historial", 335},
                                 {338, "Reimprimir", 335},
                                 {339, "Eliminar ventas", 339}}),
                   kUpdatingTables,
                   deliveryColumn("Usuario"),
                   deliveryColumn("IdProd"),
                   newColumns("Creando Variable Comentario a tabla Tbl_App_CFDIs...", "Tbl_App_CFDis", "Tbl_App_CFDIs",
                              {"Comentario"}),
                   newColumns("Creando Variable Comentario a tabla Tbl_App_PRE_CFDIs...", "Tbl_App_PRE_CFDIs",
                              "Tbl_App_PRE_CFDIs", {"Comentario"}),
                   longNames("Tbl_App_Kardex", "Nombre", "Tbl_App_kardex"),
                   longNames("Tbl_App_KardexApartados"),
                   longNames("Tbl_App_KardexApartadosCancelados"),
                   longNames("Tbl_App_KardexApartadosCanceladosInv"),
                   longNames("Tbl_App_KardexCambios"),
                   longNames("Tbl_App_KardexCanceladas"),
                   longNames("Tbl_App_KardexCanceladasInv"),
                   longNames("Tbl_App_KardexCotizaciones"),
                   longNames("Tbl_App_KardexDevoluciones"),
                   longNames("Tbl_App_KardexDevolucionesInv"),
                   longNames("Tbl_App_KardexRemisiones"),
                   longNames("Tbl_App_KardexRemisionesCanceladas"),
                   longNames("Tbl_App_KardexTraspasos"),
                   longNames("Tbl_App_KardexTraspasosAlmacenes", "Producto"),
                   longNames("Tbl_App_KardexEntregaMercancia", "Producto"),
                   newTable("Tbl_App_ComprasGuardadas"),
                   newTable("Tbl_App_ComprasGuardadasDetalle"),
                   newTable("Tbl_App_KardexEntregaMercanciaInv"),
                   savedQueryLine("Borrando View_App_KardexProducto... ",
                                  " - Error en el proceso 3; No se pudo borrar el View_App_KardexProducto"),
                   savedQueryLine("Creando Nuevo View_App_KardexProducto...",
                                  " - Error en el proceso 4; No se pudo crear Nuevo View_App_KardexProducto"),
                   kTablesDone,
                   kAddingFiles,
                   Report{"DatosExtras.fr3", CopyTexts::report("DatosExtras.fr3")},
               });
}

}  // namespace morva::updater
