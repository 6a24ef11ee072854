// ActualizarDesde2: from 2 to 5.1.
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {
namespace {

// Indexed by k - 1 in priceModules, so the 20 entries have to match the 20 warehouses its inner
// loop counts: k = 1 reads "1er" and k = 20 reads "20vo". The texts are plain ASCII, so
// QLatin1String carries them unchanged; an accented letter in a UTF-8 source would come out
// garbled that way.
const char* const kOrdinals[] = {"1er",  "2do",  "3er",  "4to",  "5to",  "6to",  "7to",  "8vo",  "9no",  "10mo",
                                 "11vo", "12vo", "13vo", "14vo", "15vo", "16vo", "17vo", "18vo", "19vo", "20vo"};

// 201 to 308: price level and warehouse choices under 223, and two reports.
QList<ModuleRow> priceModules() {
    // The rows are built in id order without a gap, 108 of them from 201 to 308. The third value
    // of a row is the id of the module it stands under.
    QList<ModuleRow> rows{{201, QStringLiteral("Top Ventas"), 24}};
    // A level takes 21 ids, 20 numbered warehouses and the principal one. Level 1 fills 202 to
    // 222, and since 223 is the parent row, level 2 starts at 224 instead of 223; from there the
    // starts are 21 apart, and level 5 ends at 307.
    const int firstOfLevel[] = {202, 224, 245, 266, 287};
    for (int level = 1; level <= 5; ++level) {
        // For level 3 and k = 7 the id is 245 + 7 - 1 = 251 and the name "Ventas Precio 3 del 7mo
        // Almacen".
        for (int k = 1; k <= 20; ++k)
            rows.append(
                {firstOfLevel[level - 1] + k - 1,
                 QStringLiteral("Ventas Precio %1 del %2 Almacen").arg(level).arg(QLatin1String(kOrdinals[k - 1])),
                 223});
        // The id right after the twentieth warehouse: 202 + 20 = 222 for level 1, 287 + 20 = 307
        // for level 5.
        rows.append({firstOfLevel[level - 1] + 20, QStringLiteral("Ventas Precio %1 desde Principal").arg(level), 223});
        // The parent of the price rows comes after the 21 rows of level 1 because its id falls
        // between levels 1 and 2. Code that needs a parent before its children can't rely on the
        // order of this list.
        if (level == 1) rows.append({223, QStringLiteral("Selección de Precios"), 0});
    }
    rows.append({308, QStringLiteral("Ventas y Ganancias Respecto a Cobranza"), 24});
    return rows;
}

}  // namespace

// The whole list, with the company's name in its last line, is built before runActions starts, so
// a change an action makes to the context doesn't reach those texts. The lambdas capture nothing
// and work on the context handed to them.
void actualizarDesde2(StepContext& context) {
    runActions(context,
               {
                   Announce{"Iniciando actualización a 5.1 ...", " - Iniciando actualización a 5.1"},
                   Announce{"Actualizando Tablas...", " - Actualizando tablas"},
                   Guarded{"Creando Variable IVA y SubTotal a tabla MovimientosFinanzas...",
                           " - Error en el proceso 1; No se pudo agregar variables a tabla MovimientosFinanzas",
                           [](StepContext& c) {
                               addColumns(c.db, "tbl_app_movimientosfinanzas", {"IVA", "SubTotal"});
                           }},
                   savedQueryLine("Creando View_App_KardexPCorte.. ",
                                  " - Error en el proceso 2; No se pudo crear view KardexPCorte"),
                   savedQueryLine("Borrando View_App_NotasTodas... ",
                                  " - Error en el proceso 3; No se pudo borrar el View_App_NotasTodas"),
                   savedQueryLine("Creando Nuevo View_App_NotasTodas...",
                                  " - Error en el proceso 4; No se pudo crear Nuevo View_App_NotasTodas"),
                   Guarded{"Creando Variable FechaLiquidacion a tabla Tbl_App_Credito...",
                           " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_App_Credito",
                           [](StepContext& c) { addColumns(c.db, "tbl_app_credito", {"FechaLiquidacion"}); }},
                   Guarded{"Creando Tabla Tbl_Web_Acciones...",
                           " - Error en el proceso 6; No se pudo crear la tabla Tbl_Web_Acciones",
                           [](StepContext& c) { createTable(c.db, "Tbl_Web_Acciones"); }},
                   Announce{"Finalización de actualización de Tablas...", " - Finalización de actualización de Tablas"},
                   Announce{"Agregando registros nuevos...", " - Agregando registros nuevos"},
                   Announce{"Registros nuevos agregados...", " - Registros nuevos agregados"},
                   Announce{"Actualizando nuevos agregados...", " - Actualizando nuevos agregados"},
                   Guarded{"", " - Error en el proceso 7; No se pudo agregar valores a la tabla de configuraciones",
                           [](StepContext& c) {
                               nameSettings(c, {{166, "Compras override", "0"}, {167, "Modelo Báscula", "0"}});
                           }},
                   Guarded{"Agregando nuevos datos a  Tbl_App_Modulos... ",
                           " - Error en el proceso 8; No se pudo agregar valores a la tabla de Modulos",
                           [](StepContext& c) { nameModules(c, priceModules()); }},
                   Guarded{"Agregando nuevos datos a  Tbl_App_Permisos... ",
                           " - Error en el proceso 9; No se pudo agregar los registros a permisos",
                           [](StepContext& c) {
                               // These ids have to follow priceModules: 202 is the first warehouse
                               // of level 1 and 307 the principal row of level 5, with the parent
                               // 223 between them. The reports 201 and 308 lie outside the range
                               // and are granted separately below, not to every user. The modules
                               // are named in the action before this one.
                               grantEveryUser(c.db, idRange(202, 307));
                               grant(c.db, 1, {201, 308});
                           }},
                   Announce{"Registros nuevos actualizados...", " - Registros nuevos actualizados"},
                   Announce{"Agregando archivos nuevos...", " - Agregando archivos nuevos"},
                   Report{"EgrIngIVA.fr3", CopyTexts::report("EgrIngIVA.fr3")},
                   Report{"GananciasXVendedor.fr3", CopyTexts::report("GananciasXVendedor.fr3")},
                   Report{"TopVentas.fr3", CopyTexts::report("TopVentas.fr3")},
                   Report{"VentasCobranza.fr3", CopyTexts::report("VentasCobranza.fr3")},
                   Announce{"Terminó el Agregado de archivos nuevos...", " - Terminó el Agregado de archivos nuevos"},
                   Announce{"Finalizada la actualización de la empresa: " + context.company.empresa + "...",
                            " - Finalizada la actualización de la empresa: " + context.company.empresa},
               });
}

}  // namespace morva::updater
