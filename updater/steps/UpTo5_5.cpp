// ActualizarDesde5_3_1 to ActualizarDesde5_4_2: from 5.3.1 to 5.5.
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {

// Names beginning with k are announcements shared by several steps, so editing one changes the
// messages of all the steps that list it. No Report follows kAddingFiles here: the database change
// of this step is the single column Precio.
void actualizarDesde5_3_1(StepContext& context) {
    runActions(context, {
                            kUpdatingTables,
                            Guarded{"", " - Error en el proceso; No se pudo actualizar Clientes",
                                    [](StepContext& c) { addColumns(c.db, "tbl_app_clientes", {"Precio"}); }},
                            Announce{"Actualizando Tablas Finalizado...", " - Actualizando Tablas Finalizado"},
                            kAddingFiles,
                        });
}

// Nothing in the database changes in this step, yet the function has to exist: upgradeSteps lists
// 5.3.2 as a starting version and needs a function to pair with it.
void actualizarDesde5_3_2(StepContext& context) { runActions(context, {kAddingFiles}); }

// Kept apart from the step before it, though the list is the same, because 5.3.3 is a starting
// version of its own in the chain.
void actualizarDesde5_3_3(StepContext& context) { runActions(context, {kAddingFiles}); }

// adminModules takes rows of the same form as nameModules, but no grant is written beside it, so
// who receives module 315 is settled inside adminModules. The column Correo2 and the table
// tbl_app_EAN13 have separate guards with different error lines, numbered 5 and 6, which tell a
// failed column from a failed table.
void actualizarDesde5_3_4(StepContext& context) {
    runActions(context, {
                            kAddingRows,
                            kRowsAdded,
                            kUpdatingAdded,
                            Guarded{"", kSettingsError,
                                    [](StepContext& c) {
                                        // A setting can hold free text as well as a flag: 175
                                        // starts as a whole sentence. It contains accented
                                        // letters, so this source must stay in UTF-8, the encoding
                                        // QString expects of a plain literal.
                                        nameSettings(
                                            c, {{174, "Multiples PLUs", "0"},
                                                {175, "Mensaje Personalizado Correo",
                                                 "Adjuntos a este mensaje, encontrará los archivos de su factura."}});
                                    }},
                            adminModules({{315, "Datos Extras", 24}}),
                            kUpdatingTables,
                            Guarded{"Creando Variable Correo2 a tabla Tbl_App_Clientes...",
                                    " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_App_Clientes",
                                    [](StepContext& c) { addColumns(c.db, "tbl_app_clientes", {"Correo2"}); }},
                            Guarded{"Creando Tabla Tbl_App_EAN13...",
                                    " - Error en el proceso 6; No se pudo crear la tabla Tbl_App_EAN13",
                                    [](StepContext& c) { createTable(c.db, "tbl_app_EAN13"); }},
                            kTablesDone,
                            kAddingFiles,
                            Report{"DatosExtras.fr3", CopyTexts::report("DatosExtras.fr3")},
                        });
}

void actualizarDesde5_4(StepContext& context) {
    runActions(context,
               {
                   kAddingRows,
                   kRowsAdded,
                   kUpdatingAdded,
                   Guarded{"", kSettingsError,
                           [](StepContext& c) {
                               // Unlike the settings 170 to 174, which start at 0, this one starts
                               // at 1.
                               nameSettings(c, {{176, "Vale Cambios", "1"}});
                           }},
                   kUpdatingTables,
                   // The voucher counter starts at 0 only where this run makes it.
                   Guarded{"Creando Campos...",
                           " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_App_Consecutivos",
                           [](StepContext& c) {
                               // addColumns returns the columns it has really added, and that list
                               // decides the update. On a first run it holds Vales and the counter
                               // becomes 0; on a repeated run it is empty, so a counter that has
                               // reached 57 stays at 57. Without the test a repeat would set it
                               // back and voucher numbers would be handed out twice. The update
                               // has no WHERE and so covers each row of the table.
                               if (!addColumns(c.db, "tbl_app_consecutivos", {"Vales"}).isEmpty())
                                   c.db.exec("UPDATE tbl_app_consecutivos SET Vales = 0");
                           }},
                   kTablesDone,
                   kAddingFiles,
                   Report{"ValeCambio.fr3", CopyTexts::unnamedReport()},
               });
}

// SaldoMonedero goes into both tbl_app_saldos and tbl_app_saldoscanceladas. The two guards share
// one error text, so it is the status text before it that tells which table was being changed.
void actualizarDesde5_4_1(StepContext& context) {
    runActions(context,
               {
                   kAddingRows,
                   kRowsAdded,
                   kUpdatingAdded,
                   Guarded{"", kSettingsError,
                           [](StepContext& c) {
                               nameSettings(c, {{177, "Pedir siempre mensaje de facturación", "0"}});
                           }},
                   kUpdatingTables,
                   Guarded{"Creando Variable SaldoMonedero a tabla Tbl_App_saldos...",
                           " - Error en el proceso 5; No se pudo agregar variable SaldoMonedero",
                           [](StepContext& c) { addColumns(c.db, "tbl_app_saldos", {"SaldoMonedero"}); }},
                   Guarded{"Creando Variable SaldoMonedero a tabla Tbl_App_saldoscanceladas...",
                           " - Error en el proceso 5; No se pudo agregar variable SaldoMonedero",
                           [](StepContext& c) { addColumns(c.db, "tbl_app_saldoscanceladas", {"SaldoMonedero"}); }},
                   kTablesDone,
                   kAddingFiles,
               });
}

// Module 316 is listed ahead of 317 because 317 points to it, while 318 points to 116, a module
// outside this list. The columns in tbl_app_usuarios and the table tbl_App_Avisos are guarded
// separately.
void actualizarDesde5_4_2(StepContext& context) {
    runActions(
        context,
        {
            kAddingRows,
            kRowsAdded,
            kUpdatingAdded,
            Guarded{"", kSettingsError,
                    [](StepContext& c) {
                        // The unit is stated in the setting's name alone: the stored text 30 means
                        // thirty minutes, and code reading it has to convert it to a number first.
                        nameSettings(c, {{178, "Tiempo de actualizacion Panel de Avisos (Minutos)", "30"}});
                    }},
            adminModules({{316, "Panel de Avisos", 0},
                          {317, "Productos agotados y por agotar", 316},
                          {318, "Seguimiento a Créditos", 116}}),
            kUpdatingTables,
            // The administrator's panel gets the width and refresh a new database gives it.
            Guarded{"Creando Variable ...",
                    " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_App_Usuarios",
                    [](StepContext& c) {
                        // One test covers both columns: as soon as this run adds either of them,
                        // both values are written for user 1. When both were there already the
                        // list is empty, and a panel width the administrator has since changed is
                        // kept. Other users are left with whatever the new columns hold by
                        // themselves.
                        if (!addColumns(c.db, "tbl_app_usuarios", {"AnchoPAvisos", "AutoEAvisos"}).isEmpty())
                            c.db.exec("UPDATE tbl_app_usuarios SET AnchoPAvisos = 250, AutoEAvisos = 0 WHERE Id = 1");
                    }},
            Guarded{"Creando Tabla...", " - Error en el proceso 6; No se pudo crear la tabla Tbl_App_Avisos",
                    [](StepContext& c) { createTable(c.db, "tbl_App_Avisos"); }},
            kTablesDone,
            kAddingFiles,
            Report{"SeguimientoCredito.fr3", CopyTexts::unnamedReport()},
        });
}

}  // namespace morva::updater
