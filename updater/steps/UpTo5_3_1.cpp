// ActualizarDesde5_1 to ActualizarDesde5_3: from 5.1 to 5.3.1.
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {

// The whole step is one braced list that runActions receives together with the context. Entries
// that touch the database keep their work in a lambda that captures nothing and gets the context
// again as its parameter c, so no entry relies on a local variable of this function. An Announce
// holds just its two texts and no body, so moving one changes what is told, not what is done.
void actualizarDesde5_1(StepContext& context) {
    // Report pairs the file with its texts. For TopVentas.fr3 the label given to CopyTexts::report
    // also carries V.5.1.1, which is no part of the file name, so the two strings must stay
    // separate. Dummy.fr3 spells out its four texts, the pair for a good copy before the pair for
    // a failed one; they are filled by position, so swapping them would report the opposite
    // result.
    runActions(
        context,
        {
            Announce{"Iniciando actualización a 5.1.1 ...", " - Iniciando actualización a 5.1.1"},
            Announce{"Agregando registros a configuración...", " - Agregando registros a configuración"},
            Guarded{"Agregando Nube Morva Ventas y Sucursal Nube Morva a Tbl_App_Configuracion...",
                    " - No se pudieron agregar las nuevas variables de Nube Morva a Configuraciones",
                    [](StepContext& c) {
                        // A row is number, name and starting value, and the value is text even for
                        // a flag. The numbers run on through the later steps: 168 and 169 here,
                        // 170 to 173 in actualizarDesde5_2, 174 and 175 in actualizarDesde5_3_4.
                        // Settings are also addressed by number, as actualizarDesde5_7 does with
                        // 193 and 194, so a used number must not get a second meaning.
                        nameSettings(c, {{168, "Nube Morva Ventas", "0"}, {169, "Sucursal Nube Morva", "NombreUnico"}});
                    }},
            Announce{"Se terminó de agregar registros a configuración...",
                     " - Se terminó de agregar Agregar registros a configuración"},
            Announce{"Agregando archivos nuevos...", " - Agregando archivos nuevos"},
            Report{"TopVentas.fr3", CopyTexts::report("TopVentas.fr3 V.5.1.1")},
            Report{"Dummy.fr3", CopyTexts{"Reporte Dummy.fr3  copiado correctamente...",
                                          " - Reporte Dummy.fr3  copiado correctamente",
                                          "No se copió correctamente el Reporte Dummy...",
                                          " - No se copió correctamente el Reporte Dummy.fr3"}},
        });
}

// Modules are named before rights are granted, because the grants refer to a module by nothing but
// its number. The module entry is Unguarded and carries no error line, while the permission and
// table entries are Guarded and bring their own. alignWithFreshDatabase later adds the column
// SinCifrar to the table made here, so the table name has to match in both places.
void actualizarDesde5_1_1(StepContext& context) {
    runActions(context,
               {
                   Announce{"Agregando registros nuevos...", " - Agregando registros nuevos"},
                   Announce{"Registros nuevos agregados...", " - Registros nuevos agregados"},
                   Unguarded{"Agregando nuevos datos a  Tbl_App_Modulos... ",
                             [](StepContext& c) {
                                 // The third number of a row refers to another module, as in
                                 // actualizarDesde5_6_2, where 321 to 334 all point to 320. Here
                                 // four rows point to 41 and row 313 points to 67.
                                 nameModules(c, {{309, "Ver existencias y costos en inventario físico", 41},
                                                 {310, "Procesar inventario físico", 41},
                                                 {311, "Guardar captura inventario físico", 41},
                                                 {312, "Abrir captura inventario físico", 41},
                                                 {313, "Correo Masivo", 67}});
                             }},
                   Guarded{"Agregando nuevos datos a  Tbl_App_Permisos... ",
                           " - Error en el proceso 9; No se pudo agregar los registros a permisos",
                           [](StepContext& c) {
                               // There are two calls because the rights differ: 309 to 312 go to
                               // every user, 313 to user 1, the Id that actualizarDesde5_4_2
                               // treats as the administrator's. nameModules is told of no user, so
                               // a module added to its list also needs a place in one of these
                               // calls.
                               grantEveryUser(c.db, {309, 310, 311, 312});
                               grant(c.db, 1, {313});
                           }},
                   Announce{"Registros nuevos actualizados...", " - Registros nuevos actualizados"},
                   Announce{"Agregando tablas nuevas...", " - Agregando tablas nuevas."},
                   Guarded{"Creando Tabla Tbl_App_CorreosCorreoMasivo...",
                           " - Error en el proceso 6; No se pudo crear la tabla Tbl_App_CorreosCorreoMasivo",
                           [](StepContext& c) { createTable(c.db, "Tbl_App_CorreosCorreoMasivo"); }},
                   Announce{"Finalización de actualización de Tablas...", " - Finalización de actualización de Tablas"},
                   Announce{"Agregando archivos nuevos...", " - Agregando archivos nuevos"},
                   Report{"DesgloseIVA.fr3", CopyTexts::report("DesgloseIVA.fr3 V.5.2")},
                   Report{"DesgloseIVAPorProducto.fr3", CopyTexts::report("DesgloseIVAPorProducto.fr3 V.5.2")},
               });
}

// The order is settings, module 314, its permissions, then the table columns. Each of the two
// tables has its own guard, so the error line can tell whether Productos or SaldosApartados
// failed.
void actualizarDesde5_2(StepContext& context) {
    runActions(context,
               {
                   Announce{"Agregando registros nuevos...", " - Agregando registros nuevos"},
                   Announce{"Registros nuevos agregados...", " - Registros nuevos agregados"},
                   Announce{"Actualizando registros nuevos agregados...", " - Actualizando Registros nuevos agregados"},
                   Announce{"Actualizando registros en Configuración...", " - Actualizando Registros en configuración"},
                   Guarded{"", " - No se pudieron actualizar las nuevas variables a Configuraciones",
                           [](StepContext& c) {
                               nameSettings(c, {{170, "Nube Morva Productos", "0"},
                                                {171, "Nube Morva Existencias", "0"},
                                                {172, "Nube Morva Kardex", "0"},
                                                {173, "Solicitar Fecha de Vencimiento en Apartados", "0"}});
                           }},
                   Announce{"Actualizando registros en Módulos...", " - Actualizando Registros en módulos"},
                   Unguarded{"",
                             [](StepContext& c) {
                                 // 314 follows on from 313 and points to 41, like the inventory
                                 // modules 309 to 312. The permission entry repeats the number by
                                 // hand, so both must change together.
                                 nameModules(c, {{314, "Historial Inventario Físico", 41}});
                             }},
                   Announce{"Agregando registros en Permisos...", " - Agregando registros en Permisos"},
                   Guarded{"Agregando nuevos datos a  Tbl_App_Permisos... ",
                           " - Error en el proceso 9; No se pudo agregar los registros a permisos",
                           [](StepContext& c) {
                               grantEveryUser(c.db, {314});
                               grant(c.db, 1, {314});
                           }},
                   Announce{"Registros nuevos actualizados...", " - Registros nuevos actualizados"},
                   Announce{"Actualizando Tablas...", " - Actualizando tablas"},
                   Guarded{"", " - Error en el proceso; No se pudo actualizar Productos",
                           [](StepContext& c) { addColumns(c.db, "tbl_app_productos", {"Inactivo"}); }},
                   Guarded{"", " - Error en el proceso; No se pudo actualizar SaldosApartados",
                           [](StepContext& c) { addColumns(c.db, "tbl_app_saldosapartados", {"FechaVencimiento"}); }},
                   Announce{"Actualizando Tablas Finalizado...", " - Actualizando Tablas Finalizado"},
               });
}

// The two savedQueryLine entries for View_App_NotasTodas are given texts alone; no view definition
// is written in this list. Their order, dropping before creating, is what the user is told, so
// keep them as a pair.
void actualizarDesde5_3(StepContext& context) {
    runActions(context, {
                            Announce{"Actualizando Tablas...", " - Actualizando tablas"},
                            Guarded{"", " - Error en el proceso; No se pudo actualizar Saldos Canceladas",
                                    [](StepContext& c) { addColumns(c.db, "tbl_app_saldoscanceladas", {"Motivo"}); }},
                            savedQueryLine("Borrando View_App_NotasTodas... ",
                                           " - Error en el proceso 3; No se pudo borrar el View_App_NotasTodas"),
                            savedQueryLine("Creando Nuevo View_App_NotasTodas...",
                                           " - Error en el proceso 4; No se pudo crear Nuevo View_App_NotasTodas"),
                            Announce{"Actualizando Tablas Finalizado...", " - Actualizando Tablas Finalizado"},
                            Announce{"Agregando archivos nuevos...", " - Agregando archivos nuevos"},
                        });
}

}  // namespace morva::updater
