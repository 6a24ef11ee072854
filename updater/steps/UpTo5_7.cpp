// ActualizarDesde5_6 to ActualizarDesde5_6_2: from 5.6 to 5.7.
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {
namespace {

// A setting's number comes from its place in this array, 183 plus the index, so the order of the
// names is data. URL Servicio 1 at index 8 becomes 191 and Sucursal C.P. at index 24 becomes 207.
// Inserting or removing a name in the middle would renumber those after it and break the places
// that use fixed numbers, such as actualizarDesde5_7 with 193 and 194. New names belong at the
// end.
QList<SettingRow> serviceSettings() {
    const char* const names[] = {"Cliente Id Servicio 1",
                                 "Cliente Id Servicio 2",
                                 "Tienda Id Servicio 1",
                                 "Tienda Id Servicio 2",
                                 "Lorimet Id Servicio 1",
                                 "Lorimet Id Servicio 2",
                                 "Código de Cajero Servicio 1",
                                 "Código de Cajero Servicio 2",
                                 "URL Servicio 1",
                                 "URL Servicio 2",
                                 "Timeout Servicio 1",
                                 "Timeout Servicio 2",
                                 "WSDL Servicio 1",
                                 "WSDL Servicio 2",
                                 "Sumar productos en ventas",
                                 "Sucursal Calle",
                                 "Sucursal No",
                                 "Sucursal No Interior",
                                 "Sucursal Colonia",
                                 "Sucursal Localidad",
                                 "Sucursal Referencia",
                                 "Sucursal Municipio",
                                 "Sucursal Estado",
                                 "Sucursal País",
                                 "Sucursal C.P."};
    QList<SettingRow> rows;
    // The bound 25 repeats the length of names by hand: a larger one would read past the array and
    // a smaller one would drop the last names. Row 197, index 14, Sumar productos en ventas,
    // starts with the text 0, while the others get a default QString. If that name moves, the test
    // for 197 must move with it. fromUtf8 is needed for names such as Código and País.
    for (int n = 0; n < 25; ++n)
        rows.append({183 + n, QString::fromUtf8(names[n]), 183 + n == 197 ? QStringLiteral("0") : QString()});
    return rows;
}

}  // namespace

// Creates three Tbl_Rec tables that later steps build on: actualizarDesde5_6_1 adds columns to
// Tbl_Rec_Movimientos and Tbl_Rec_Productos, so it has to run after this one.
void actualizarDesde5_6(StepContext& context) {
    runActions(
        context,
        {
            kAddingRows,
            kRowsAdded,
            kUpdatingAdded,
            Guarded{"", kSettingsError,
                    [](StepContext& c) {
                        // The two start differently, 181 at 1 and 182 at 0. The tables below are
                        // created without looking at 182, so they exist whether or not the option
                        // is ever turned on.
                        nameSettings(c, {{181, "Timbrado 2015", "1"}, {182, "Utilizar Recargas y Servicios", "0"}});
                    }},
            kUpdatingTables,
            newTable("Tbl_Rec_Carriers"),
            newTable("Tbl_Rec_Movimientos"),
            newTable("Tbl_Rec_Productos"),
            kTablesDone,
            kAddingFiles,
        });
}

// Relies on the tables made by actualizarDesde5_6 and on serviceSettings for the rows 183 to 207.
// The work on the key of tbl_app_saldosfacturascanceladas is an entry apart from the new product
// columns, so each has its own error line. The entries for View_App_NotasTodas come after the
// table changes.
void actualizarDesde5_6_1(StepContext& context) {
    runActions(
        context,
        {
            kAddingRows,
            kRowsAdded,
            kUpdatingAdded,
            Guarded{"", kSettingsError, [](StepContext& c) { nameSettings(c, serviceSettings()); }},
            adminModules({{319, "Producto Por Precio (F3)", 1}}),
            kUpdatingTables,
            newColumns("Creando Variable Status a tabla Tbl_Rec_Movimientos...", "Tbl_Rec_Movimientos",
                       "Tbl_Rec_Movimientos", {"Status"}),
            newColumns("Creando Variable Info a tabla Tbl_Rec_Productos...", "Tbl_Rec_Productos", "Tbl_Rec_Productos",
                       {"Info1", "Info2", "Info3"}),
            Guarded{"Modificando campo Id en Tbl_App_SaldosFacturasCanceladas...",
                    " - Error en el proceso 5; No se pudo modificar el indice ID de Tbl_App_SaldosFacturasCanceladas",
                    [](StepContext& c) { dropKeyConstraints(c, "tbl_app_saldosfacturascanceladas", "Id"); }},
            Guarded{"Modificando campos en Tbl_App_Productos...",
                    " - Error en el proceso 5; No se pudo agregar campos a Tbl_App_Productos",
                    [](StepContext& c) {
                        // Eight columns in four pairs: the levels P2 to P5 each have a value and a
                        // matching Cantidad. One call adds them all, so a single error line covers
                        // the group, and a further level would need both of its columns.
                        addColumns(c.db, "tbl_app_productos",
                                   {"MayoreoP2", "MayoreoP3", "MayoreoP4", "MayoreoP5", "MayoreoP2Cantidad",
                                    "MayoreoP3Cantidad", "MayoreoP4Cantidad", "MayoreoP5Cantidad"});
                    }},
            newTable("Tbl_Rec_HistorialPagos"),
            newTable("Tbl_Rec_Respuestas"),
            savedQueryLine("Borrando View_App_NotasTodas... ",
                           " - Error en el proceso 3; No se pudo borrar el View_App_NotasTodas"),
            savedQueryLine("Creando Nuevo View_App_NotasTodas...",
                           " - Error en el proceso 4; No se pudo crear Nuevo View_App_NotasTodas"),
            kTablesDone,
            kAddingFiles,
        });
}

// The first guard has an empty body and writes no row; it merely keeps the settings entry in its
// place in the list. Module 320 comes before 321 to 334 because all of them point to it.
// Movimiento is added to the kardex table and to its canceladas and devoluciones counterparts, the
// same three tables that receive PendientesEntrega in actualizarDesde5_8, so a new column for sale
// lines usually has three entries.
void actualizarDesde5_6_2(StepContext& context) {
    runActions(context, {
                            kAddingRows,
                            kRowsAdded,
                            kUpdatingAdded,
                            // The service addresses (rows 191, 192, 195, 196) stay empty, as in a
                            // new database, until the top-up settings give them.
                            Guarded{"", kSettingsError, [](StepContext&) {}},
                            adminModules({{320, "Recargas y Pago de Servicios", 0},
                                          {321, "Configuración", 320},
                                          {322, "Configuración General", 320},
                                          {323, "Activar/Desactivar Recargas y Pago de Servicios", 320},
                                          {324, "Guardar Y Validar Credenciales", 320},
                                          {325, "Cambiar Código de Cajero", 320},
                                          {326, "Cargar Proveedores y Productos", 320},
                                          {327, "Saldos y Pagos", 320},
                                          {328, "Obtener Saldos", 320},
                                          {329, "Enviar Pagos", 320},
                                          {330, "Historial", 320},
                                          {331, "Reintentar Movimientos", 320},
                                          {332, "Consultas RPM", 320},
                                          {333, "Configuraciones Extras", 320},
                                          {334, "Vender Recargas y Pago de Servicios", 320}}),
                            kUpdatingTables,
                            newColumns("Creando Variable Usuario a tabla Tbl_Rec_Movimientos...", "Tbl_Rec_Movimientos",
                                       "Tbl_Rec_Movimientos", {"Usuario"}),
                            newColumns("Creando Variable Movimiento a tabla Tbl_App_Kardex...", "Tbl_App_Kardex",
                                       "tbl_app_kardex", {"Movimiento"}),
                            newColumns("Creando Variable Movimiento a tabla Tbl_App_KardexCanceladas...",
                                       "Tbl_App_KardexCanceladas", "tbl_app_kardexcanceladas", {"Movimiento"}),
                            newColumns("Creando Variable Movimiento a tabla Tbl_App_KardexDevoluciones...",
                                       "Tbl_App_KardexDevoluciones", "tbl_app_kardexdevoluciones", {"Movimiento"}),
                            Guarded{"Cambiando Variable Info a tabla Tbl_Rec_Productos...",
                                    " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_Rec_Productos",
                                    [](StepContext& c) {
                                        // Info1 to Info3 were added by actualizarDesde5_6_1, so
                                        // this step asks for them with requireColumn instead of
                                        // adding them again. Each call names one column, and the
                                        // three are handled in turn.
                                        for (const char* info : {"Info1", "Info2", "Info3"})
                                            requireColumn(c.db, "Tbl_Rec_Productos", QLatin1String(info));
                                    }},
                            savedQueryLine("Borrando View_App_NotasTodas... ",
                                           " - Error en el proceso 3; No se pudo borrar el View_App_NotasTodas"),
                            savedQueryLine("Creando Nuevo View_App_NotasTodas...",
                                           " - Error en el proceso 4; No se pudo crear Nuevo View_App_NotasTodas"),
                            kTablesDone,
                            kAddingFiles,
                        });
}

}  // namespace morva::updater
