// ActualizarDesde5_10 to ActualizarDesde5_11_1: from 5.10 to 5.11.2.
#include "updater/steps/StepAnnouncements.h"
#include "updater/steps/StepBodies.h"
#include "updater/steps/StepOperations.h"

namespace morva::updater {
namespace {

// "Creando Variables a tabla <table>..." and its error line.
Guarded lineColumns(const char* table, const char* errorTable, const QStringList& columns) {
    // The two names change places on the way: newColumns wants the one for the error line before
    // the one to change, while this helper takes the table first. For "Tbl_App_SaldosCFDI" with
    // "Tbl_App_SaldosCFDIs", the announcement and the change use the first and the error line the
    // second. Swapping the arguments would still compile, and would send the columns to a name
    // meant just for the log.
    return newColumns(QStringLiteral("Creando Variables a tabla %1...").arg(QLatin1String(table)),
                      QLatin1String(errorTable), QLatin1String(table), columns);
}

}  // namespace

// Brings in work orders: module 340 is the parent of 341 to 350, and it stands first in the list.
// The tables follow the modules, and the printed form comes last. The step from 5.11.1 adds a
// column to Tbl_App_OrdenesDeTrabajo_Conceptos, so that table has to be made by then.
void actualizarDesde5_10(StepContext& context) {
    runActions(context,
               {
                   kAddingRows,
                   kRowsAdded,
                   kUpdatingAdded,
                   adminModules({{340, "Ordenes de Trabajo", 0},
                                 {341, "Configuración Campos de Órden de Trabajo", 340},
                                 {342, "Crear Órdenes de Trabajo", 340},
                                 {343, "Abrir Órdenes de Trabajo", 340},
                                 {344, "Imprimir Órdenes de Trabajo", 340},
                                 {345, "Cambiar Status de Órden de Trabajo", 340},
                                 {346, "Guardar Órden de Trabajo", 340},
                                 {347, "Agregar Comentarios", 340},
                                 {348, "Borrar Conceptos", 340},
                                 {349, "Asignar Conceptos a Órdenes de Trabajo en Ventas", 340},
                                 {350, "Abrir Órdenes de Trabajo en Ventas", 340}}),
                   kUpdatingTables,
                   newTable("Tbl_App_OrdenesDeTrabajo"),
                   newTable("Tbl_App_OrdenesDeTrabajo_Campos"),
                   newTable("Tbl_App_OrdenesDeTrabajo_Comentarios"),
                   newTable("Tbl_App_OrdenesDeTrabajo_Conceptos"),
                   // The four states come only with the table this run makes.
                   Guarded{"Creando Tabla Tbl_App_OrdenesDeTrabajo_Status...",
                           " - Error en el proceso 6; No se pudo crear la tabla Tbl_App_OrdenesDeTrabajo_Status",
                           [](StepContext& c) {
                               // createTable tells by its result whether it made the table. On
                               // false the action ends before the inserts, so states a company has
                               // renamed or removed stay as they are, and a second run doesn't add
                               // the four again.
                               if (!createTable(c.db, "Tbl_App_OrdenesDeTrabajo_Status")) return;
                               // The states are inserted in this order and by name alone, so the
                               // other columns of a row get whatever the table's definition gives
                               // them. The name is bound as a parameter, not pasted into the SQL.
                               for (const char* state : {"Nueva", "Abierta", "En Espera", "Terminada"})
                                   c.db.exec("INSERT INTO Tbl_App_OrdenesDeTrabajo_Status (Nombre) VALUES (:nombre)",
                                             {{"nombre", QString::fromUtf8(state)}});
                           }},
                   kTablesDone,
                   kAddingFiles,
                   Report{"OrdenDeTrabajo.fr3", CopyTexts::report("OrdenDeTrabajo.fr3")},
               });
}

void actualizarDesde5_10_1(StepContext& context) {
    // One list for four tables: the sale lines, their cancelled and returned copies, and the
    // temporary ticket. A column added here reaches all four, which keeps the line tables alike.
    const QStringList lineDiscount{"Descuento", "PrecioEspecialSIVA"};
    // Shared by Tbl_App_SaldosCFDI and its PRE counterpart, so that both get the same three
    // withholding columns. They differ from `lineDiscount` and must not be mixed with it in the
    // calls below.
    const QStringList withholdings{"ISRRetenido", "TasaISRRetenido", "TasaIVARetenido"};
    runActions(context, {
                            kAddingRows,
                            kRowsAdded,
                            kUpdatingAdded,
                            Guarded{"", kSettingsError,
                                    [](StepContext& c) {
                                        // Values are texts here too, so the withholding settings
                                        // hold "16" and "10" and not numbers. Code that calculates
                                        // with them has to convert them first.
                                        nameSettings(c, {{210, "Descontar desde asignación en orden de trabajo", "0"},
                                                         {211, "Retener IVA", "16"},
                                                         {212, "Retener ISR", "10"}});
                                    }},
                            kUpdatingTables,
                            newColumns("Creando Variable CondicionesDePago a tabla Tbl_App_CFDIs...", "Tbl_App_CFDIs",
                                       "Tbl_App_CFDIs", {"CondicionesDePago"}),
                            lineColumns("Tbl_App_Kardex", "Tbl_App_Kardex", lineDiscount),
                            lineColumns("Tbl_App_KardexCanceladas", "Tbl_App_KardexCanceladas", lineDiscount),
                            lineColumns("Tbl_App_KardexDevoluciones", "Tbl_App_Kardexdevoluciones", lineDiscount),
                            lineColumns("Tbl_App_PRE_CFDIs", "Tbl_App_PRE_CFDIs", {"CondicionesDePago"}),
                            lineColumns("Tbl_App_PRE_SaldosCFDI", "Tbl_App_PRE_SaldosCFDIs", withholdings),
                            lineColumns("Tbl_App_SaldosCFDI", "Tbl_App_SaldosCFDIs", withholdings),
                            lineColumns("Tbl_Tmp_Ticket", "Tbl_Tmp_Ticket", lineDiscount),
                            kTablesDone,
                        });
}

void actualizarDesde5_11(StepContext& context) {
    // A single action with 24 columns for the import table that the step from 5.8.1 makes. Both
    // names are the same because the error line spells the table as it is. No modules, settings or
    // files belong to this step, so it begins directly with the table announcement.
    runActions(context, {
                            kUpdatingTables,
                            lineColumns("Tbl_Hist_ImportacionExcel", "Tbl_Hist_ImportacionExcel",
                                        {"TxtCReferencia", "TxtCId",          "TxtCColonia",       "TxtCCP",
                                         "TxtCEstado",     "TxtCRazonSocial", "TxtCTelefono",      "TxtCNombre",
                                         "TxtCRFC",        "TxtCCalle",       "TxtCNumeroExt",     "TxtCNumeroInt",
                                         "TxtCMunicipio",  "TxtCLocalidad",   "TxtCLimiteCredito", "TxtCCredito",
                                         "TxtCDescuento",  "TxtCPrecio",      "TxtCDiasCredito",   "TxtCTipoPagoPlazos",
                                         "TxtCCategoria",  "TxtCCorreo2",     "TxtCCorreo",        "TxtCVendedor"}),
                        });
}

void actualizarDesde5_11_1(StepContext& context) {
    // The settings come before the table change, as in the step from 5.10.1. Almacen goes to the
    // concepts of work orders, whose table the step from 5.10 makes, so this one depends on that
    // step having run.
    runActions(context,
               {
                   kAddingRows,
                   kRowsAdded,
                   kUpdatingAdded,
                   Guarded{"", kSettingsError,
                           [](StepContext& c) {
                               // The ids follow directly on 210 to 212 of the step from 5.10.1,
                               // and the three settings are given "0".
                               nameSettings(c, {{213, "Usar TLS", "0"},
                                                {214, "Precios Especiales SIN IVA", "0"},
                                                {215, "Retiros de Efectivo a Egresos", "0"}});
                           }},
                   kUpdatingTables,
                   newColumns("Creando Variable Almacen a tabla Tbl_App_OrdenesDeTrabajo_Conceptos...",
                              "Tbl_App_OrdenesDeTrabajo_Conceptos", "Tbl_App_OrdenesDeTrabajo_Conceptos", {"Almacen"}),
                   kTablesDone,
               });
}

}  // namespace morva::updater
