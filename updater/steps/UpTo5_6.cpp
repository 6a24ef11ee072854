// ActualizarDesde5_5 to ActualizarDesde5_5_2: from 5.5 to 5.6.
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {
namespace {

// One guard per table: "Creando Variables a tabla <status>..." and its error line.
Guarded taxColumns(const char* statusTable, const char* errorTable, const char* table, const QStringList& columns) {
    // The three names serve different ends: statusTable and errorTable appear in the messages, and
    // table alone reaches addColumns, so a different spelling in a message does no harm. The
    // lambda copies the column list but keeps just the pointer for table. Callers must therefore
    // pass a string literal, or text that outlives the action, since the body runs after this
    // function has returned.
    return {QStringLiteral("Creando Variables a tabla %1...").arg(QLatin1String(statusTable)),
            QStringLiteral(" - Error en el proceso 5; No se pudo agregar variable a la tabla %1")
                .arg(QLatin1String(errorTable)),
            [table, columns](StepContext& c) { addColumns(c.db, QLatin1String(table), columns); }};
}

}  // namespace

// Each table is one taxColumns entry, so a failure can be told by table. The lists differ because
// tables are given different sets: tbl_app_kardex gets no IEPS here, while
// tbl_app_kardexCanceladasInv gets eight columns, among them Almacen and Monedero.
// tbl_app_saldosfacturascanceladas has two entries, one for SaldoMonedero and one for the totals,
// which puts each set under its own guard.
void actualizarDesde5_5(StepContext& context) {
    // Five entries use this list, so a column added here reaches all five tables. The two
    // remisiones tables append Descuento with +, which builds a new list of six names and leaves
    // this one at five.
    const QStringList lineTaxes{"IEPS", "TotalIEPS", "ISH", "TotalISH", "SubTotalIVA"};
    // Used for the three saldos tables that receive totals. TotalIEPS and TotalISH are also in
    // lineTaxes, but TotalIVA is found here alone and the line tables get SubTotalIVA instead, so
    // the two lists cannot replace each other.
    const QStringList headerTotals{"SubTotal", "TotalIVA", "TotalIEPS", "TotalISH"};
    runActions(
        context,
        {
            kUpdatingTables,
            taxColumns("Tbl_App_Kardex", "KArdex", "tbl_app_kardex", {"ISH", "TotalISH", "SubTotalIVA"}),
            taxColumns("Tbl_App_KardexApartados", "KArdexApartados", "tbl_app_kardexapartados", lineTaxes),
            taxColumns("Tbl_App_KardexApartadosCancelados", "KArdexApartadoscancelados",
                       "tbl_app_kardexApartadosCancelados", lineTaxes),
            taxColumns("Tbl_App_KardexCanceladas", "KArdexcanceladas", "tbl_app_kardexcanceladas",
                       {"ISH", "TotalISH", "SubTotalIVA"}),
            taxColumns("Tbl_App_KardexCanceladasINV", "KArdexcanceladasInv", "tbl_app_kardexCanceladasInv",
                       {"Almacen", "IEPS", "TotalIEPS", "Monedero", "MonederoId", "ISH", "TotalISH", "SubTotalIVA"}),
            taxColumns("Tbl_App_KardexCotizaciones", "KArdexCotizaciones", "tbl_app_kardexcotizaciones", {"Descuento"}),
            taxColumns("Tbl_App_KardexRemisiones", "KArdexRemisiones", "tbl_app_kardexremisiones",
                       lineTaxes + QStringList{"Descuento"}),
            taxColumns("Tbl_App_KardexRemisionesCanceladas", "KArdexRemisionesCanceladas",
                       "tbl_app_kardexRemisionesCanceladas", lineTaxes + QStringList{"Descuento"}),
            taxColumns("Tbl_App_Productos", "Productos", "tbl_app_productos", {"ISH"}),
            taxColumns("Tbl_App_Saldos", "Saldos", "tbl_app_saldos", headerTotals),
            taxColumns("Tbl_App_SaldosCanceladas", "SaldosCanceladas", "tbl_app_saldoscanceladas", headerTotals),
            taxColumns("Tbl_App_SaldosCFDi", "SaldosCFDI", "tbl_app_saldosCFDI", {"ISH", "TasaISH"}),
            taxColumns("Tbl_App_SaldosDatosExtras", "SaldosDatosExtras", "Tbl_App_SaldosDatosExtras",
                       {"ProductoNom", "ProductoCant"}),
            taxColumns("Tbl_App_SaldosFacturasCancelas", "SaldosFacturasCanceladas", "tbl_app_saldosfacturascanceladas",
                       {"SaldoMonedero"}),
            taxColumns("Tbl_App_SaldosFacturasCancelas", "SaldosFacturasCanceladas", "tbl_app_saldosfacturascanceladas",
                       headerTotals),
            taxColumns("Tbl_Tmp_Ticket", "Tmp Ticket", "tbl_tmp_Ticket", lineTaxes),
            taxColumns("Tbl_App_KardexDevoluciones", "KardexDevoluciones", "tbl_app_kardexdevoluciones",
                       {"ISH", "TotalISH", "SubTotalIVA"}),
            kAddingFiles,
        });
}

void actualizarDesde5_5_1(StepContext& context) {
    runActions(context,
               {
                   Announce{"Agregando registros nuevos...", " - Agregando registros nuevos"},
                   kUpdatingTables,
                   Guarded{"Creando Variable Tbl_app_Presaldos...",
                           " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_App_PRE_SaldosCFDI",
                           [](StepContext& c) {
                               // The same pair, ISH and TasaISH, that actualizarDesde5_5 gives to
                               // tbl_app_saldosCFDI. A later tax column for one of these tables
                               // probably concerns the other as well.
                               addColumns(c.db, "tbl_app_PRE_saldosCFDI", {"ISH", "TasaISH"});
                           }},
                   Guarded{"Creando Variable Tbl_app_Productos...",
                           " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_App_Productos",
                           [](StepContext& c) { addColumns(c.db, "tbl_app_productos", {"Marca"}); }},
                   kAddingFiles,
                   Report{"Diario.fr3", CopyTexts::report("Diario.fr3")},
                   Report{"SeguimientoNota.fr3", CopyTexts::report("SeguimientoNota.fr3")},
               });
}

// The order of the last two table entries matters. The counter Clientes is created and filled
// first, and only then is stopNumberingKey applied to tbl_app_clientes, so the next customer
// number is already at hand when the key changes.
void actualizarDesde5_5_2(StepContext& context) {
    runActions(
        context,
        {
            Announce{"Agregando registros nuevos...", " - Agregando registros nuevos"},
            Announce{"Registros nuevos agregados...", " - Registros nuevos agregados"},
            Announce{"Actualizando nuevos agregados...", " - Actualizando nuevos agregados"},
            Guarded{
                "", " - Error en el proceso 7; No se pudo agregar valores a la tabla de configuraciones",
                [](StepContext& c) {
                    nameSettings(c, {{179, "Ids Clientes Manuales", "0"}, {180, "Imágenes por código de barras", "0"}});
                }},
            kUpdatingTables,
            // The customer counter follows the highest customer only where this run makes it.
            Guarded{"Creando Variable Clientes a tabla Tbl_App_Consecutivos...",
                    " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_App_Consecutivos",
                    [](StepContext& c) {
                        // The counter holds the next free number, not the last one used. With
                        // customers 1, 2 and 7 the maximum is 7 and the counter becomes 8;
                        // counting rows would give 4 and later run into 7. In an empty table MAX
                        // gives NULL, COALESCE turns it into 0 and the counter starts at 1. On a
                        // repeated run addColumns returns an empty list, so a counter already in
                        // use is not moved.
                        if (!addColumns(c.db, "tbl_app_consecutivos", {"Clientes"}).isEmpty())
                            c.db.exec(
                                "UPDATE tbl_app_consecutivos SET Clientes = "
                                "(SELECT COALESCE(MAX(Id), 0) + 1 FROM tbl_app_clientes)");
                    }},
            Guarded{"Modificando Variable Id a tabla Tbl_App_Clientes...",
                    " - Error en el proceso 5; No se pudo agregar variable a tabla Tbl_App_Clientes",
                    [](StepContext& c) { stopNumberingKey(c, "tbl_app_clientes"); }},
            Announce{"Finalización de actualización de Tablas...", " - Finalización de actualización de Tablas"},
            kAddingFiles,
            Report{"VentasXVendedorOrden2.fr3", CopyTexts::report("VentasXVendedorOrden2.fr3")},
        });
}

}  // namespace morva::updater
