/*
 * Describes the on/off settings in one table and reads and writes them through it. An entry ties a
 * box's object name to a settings row, to one of two databases and to the member of core::Settings
 * that mirrors the row, so the functions need no code for a single switch. A write goes to the
 * database first and to the live settings after the commit. For a few switches, turning them off
 * also resets an Id counter in the same transaction.
 */
#include "pos/config/settings/Switches.h"

#include "pos/core/AppContext.h"
#include "pos/core/SettingsStore.h"

namespace morva::config {
namespace {

using core::Settings;
using G = SwitchGroup;
constexpr auto Global = core::SettingScope::Global;
constexpr auto Local = core::SettingScope::Local;

}  // namespace

// ChkIdClientesManual, ChkIdRem and ChkIdManual add a counter column and the table it numbers.
// Those three are Global, so writeSwitch reaches their tables through ctx.cnn(). The scope of an
// entry must name the database that holds its row.
const QList<SwitchDef>& switchTable() {
    static const QList<SwitchDef> table = {
        {"ChkCategorias", "Pedir cantidad después de leer código", 24, Global, G::Caja, &Settings::ConfCategorias},
        {"ChkBloPrecios", "Fijar Precios", 101, Global, G::Caja, &Settings::ConfBloPrecios},
        {"ChkMuestraDolares", "Mostrar Total en Dólares", 121, Global, G::Caja, &Settings::ConfMuestraDolares},
        {"ChkTeclado", "Mostrar Teclado Numérico", 120, Local, G::Caja, &Settings::ConfTeclado},
        {"ChkExistenciaApartados", "NO descontar existencias en apartados", 131, Global, G::Caja,
         &Settings::ConfExistenciaApartados},
        {"ChkImagenesCodBarras", "Imágenes en base a Cod. de Barras", 180, Global, G::Caja,
         &Settings::ConfImagenesCodBarras},
        {"ChkSumarProductos", "Sumar productos repetidos en captura", 197, Global, G::Caja,
         &Settings::ConfSumarProductos},
        {"ChkDescontarOrden", "Descontar existencias desde asignación en orden de trabajo.", 210, Global, G::Caja,
         &Settings::ConfDescontarOrden},
        {"ChkPrecioEspecialSIVA", "Precios SIN IVA en precios manuales", 214, Global, G::Caja,
         &Settings::ConfPrecioEspecialSIVA},
        {"ChkRetirosAEgresos", "Retiros de Efectivo a Egresos", 215, Global, G::Caja, &Settings::ConfRetirosAEgresos},
        {"ChkCantidadPagada", "Forzar captura de pago.", 74, Global, G::Cobro, &Settings::ConfCantidadPagada},
        {"ChkSiempreBancos", "Forzar afectación a bancos", 119, Global, G::Cobro, &Settings::ConfSiempreBancos},
        {"ChkCreditoAutomatico", "Enviar a crédito automáticamente.", 122, Global, G::Cobro,
         &Settings::ConfCreditoAutomatico},
        {"ChkBloVendedor", "Fijar Vendedor", 100, Global, G::Cobro, &Settings::ConfBloVendedor},
        {"ChkOrdenAlfabetico", "Notas en Orden Alfabético", 123, Global, G::Cobro, &Settings::ConfOrdenAlfabetico},
        {"ChkCajonSImpresion", "Abrir Cajón aún sin imprimir", 208, Local, G::Cobro, &Settings::ConfCajonSImpresion},
        {"ChkDescontarPendiente", "No descontar existencias en entrega parcial o pendiente", 209, Global, G::Cobro,
         &Settings::ConfDescontarPendiente},
        {"ChkSiempreVendedor", "Forzar selección de Vendedor", 161, Global, G::Limites, &Settings::ConfSiempreVendedor},
        {"ChkVenApa", "Solicitar Fecha de Vencimiento en Apartados", 173, Global, G::Limites, &Settings::ConfVenApa},
        {"ChkIdClientesManual", "Id Manual", 179, Global, G::Clientes, &Settings::ConfIdClientesManual, "Clientes",
         "tbl_app_clientes"},
        {"ChkIdRem", "Permitir asignar manualmente Id de remisiones", 137, Global, G::Ventas, &Settings::ConfIdRem,
         "Remisiones", "tbl_app_saldosremisiones"},
        {"ChkRemAut", "Cobro y asignación de Remisiones automáticas", 151, Global, G::Ventas, &Settings::ConfRemAut},
        {"ChkBarrasPrioritario", "Código de barras prioritario en búsqueda", 160, Global, G::Ventas,
         &Settings::ConfBarrasPrioritario},
        {"ChkAjustesAuto", "Realizar Ajustes Automáticamente", 133, Global, G::InventarioFisico,
         &Settings::ConfAjustesAuto},
        {"ChkPonderacion", "Hacer ponderación de costos", 135, Global, G::InventarioFisico, &Settings::ConfPonderacion},
        {"ChkMotOpc", "Motivos obligatorios", 162, Global, G::InventarioFisico, &Settings::ConfMotOpc},
        {"ChkIdManual", "Permitir asignar manualmente el ID", 136, Global, G::Catalogo, &Settings::ConfIdManual,
         "Productos", "tbl_app_productos"},
        {"ChkPermRep", "Permitir códigos repetidos", 139, Global, G::Catalogo, &Settings::ConfPermRep},
        {"ChkValeCambio", "Imprimir Vale", 176, Global, G::Cambios, &Settings::ConfValeCambio},
        {"ChkUtilizaCeros", "Incluir ceros (0) en el PLU", 134, Global, G::Ean13, &Settings::ConfUtilizaCeros},
        {"ChkEAN13", "Activar Múltiples PLU's", 174, Global, G::Ean13, &Settings::ConfEAN13},
    };
    return table;
}

// Compares names exactly, case included, and returns null for a box that is not in the table. The
// pointer stays valid until the program ends, as the table is static and constant.
const SwitchDef* findSwitch(const QString& objectName) {
    for (const SwitchDef& def : switchTable())
        if (def.objectName == objectName) return &def;
    return nullptr;
}

bool switchIsOn(const Settings& conf, const SwitchDef& def) {
    // The field may be an int or a QString; the visit picks the isOne call for its type.
    return std::visit([&](auto member) { return core::isOne(conf.*member); }, def.field);
}

void writeSwitch(core::AppContext& ctx, const SwitchDef& def, bool on) {
    db::Database& db = def.scope == Global ? ctx.cnn() : ctx.cnn2();
    // The switch row and the counter commit together, so an error in the counter update also
    // undoes the row. A throw leaves this function before the field is touched.
    db.transaction([&] {
        core::storeSetting(db, def.id, on ? QStringLiteral("1") : QStringLiteral("0"));
        // This return leaves the lambda, not writeSwitch, so the row is still committed and the
        // field is still set below.
        if (on || def.counter.isEmpty()) return;
        // Both names come from the table above, never from input.
        const qint64 mayor = db.scalar(QStringLiteral("select Max(id) from %1").arg(def.numberedTable)).toLongLong();
        // With 41 as the highest id the counter becomes 42; for an empty table Max gives NULL,
        // which reads as 0, and the counter becomes 1. The column name is part of the SQL text
        // because bound values cannot stand for names.
        db.exec(QStringLiteral("update tbl_app_consecutivos set %1 = :siguiente").arg(def.counter),
                {{QStringLiteral("siguiente"), mayor + 1}});
    });
    std::visit(
        [&](auto member) {
            using Field = std::remove_reference_t<decltype(ctx.conf().*member)>;
            // The choice has to be made at compile time, since a text cannot be assigned to an int
            // member.
            if constexpr (std::is_same_v<Field, int>) ctx.conf().*member = on ? 1 : 0;
            else ctx.conf().*member = on ? QStringLiteral("1") : QStringLiteral("0");
        },
        def.field);
}

}  // namespace morva::config
