#include "pos/core/ActionTable.h"

namespace morva::core {
namespace {

using M = OpenMode;
using F = SingleFlag;

const QString kVentas = QStringLiteral("Ventas");
const QString kInventarios = QStringLiteral("Inventarios");
const QString kFinanzas = QStringLiteral("Finanzas");
const QString kProduccion = QStringLiteral("Producción");
const QString kReportes = QStringLiteral("Reportes");
const QString kAccesoRemoto = QStringLiteral("Acceso Remoto");
const QString kApariencia = QStringLiteral("Apariencia");

ActionDef ribbon(const QString& page, const QString& group, const char* name, const char* caption, const char* screen,
                 M mode, QList<int> modules, F flag = F::None) {
    return {QString::fromUtf8(name),
            QString::fromUtf8(caption),
            page,
            group,
            {},
            QString::fromUtf8(screen),
            mode,
            std::move(modules),
            flag,
            {}};
}

// An entry of a report drop-down: a child report screen.
ActionDef report(const char* dropDown, const char* name, const char* caption, const char* screen, int module) {
    return {QString::fromUtf8(name),
            QString::fromUtf8(caption),
            kReportes,
            QStringLiteral("Reportes"),
            QString::fromUtf8(dropDown),
            QString::fromUtf8(screen),
            M::Child,
            {module},
            F::None,
            {}};
}

ActionDef menu(const char* parent, const char* name, const char* caption, const char* screen, M mode,
               QList<int> modules, F flag = F::None) {
    return {QString::fromUtf8(name),
            QString::fromUtf8(caption),
            {},
            {},
            QString::fromUtf8(parent),
            QString::fromUtf8(screen),
            mode,
            std::move(modules),
            flag,
            {}};
}

// An action that exists but stays disabled, shown nowhere.
ActionDef disabled(const char* name, const char* caption, const char* screen) {
    ActionDef def{QString::fromUtf8(name),
                  QString::fromUtf8(caption),
                  {},
                  {},
                  {},
                  QString::fromUtf8(screen),
                  M::Special,
                  {},
                  F::None,
                  {}};
    def.disabled = true;
    return def;
}

ActionDef withShortcut(ActionDef def, const char* keys) {
    def.shortcut = QString::fromUtf8(keys);
    return def;
}

QList<ActionDef> build() {
    QList<ActionDef> t;
    // Ventas
    t << withShortcut(ribbon(kVentas, "Caja", "AcVentas", "Pantalla de Ventas", "TFrmVentas", M::Child, {1}), "Ctrl+F1")
      << ribbon(kVentas, "Caja", "AcEntregaMercancia", "Entrega de Mercancía", "TFrmEntregaMercancia", M::Child, {335})
      << ribbon(kVentas, "Caja", "AcCancelacionventas", "Cancelaciones", "TFrmCancelaciones", M::Special, {3})
      << ribbon(kVentas, "Caja", "AcRetiroEfectivo", "Retiro de Efectivo", "TFrmRetiros", M::Modal, {10})
      << ribbon(kVentas, "Caja", "Cambios", "Cambios de Mercancía", "TFrmCambios", M::Child, {79})
      << ribbon(kVentas, "Caja", "AcReimpresionVentas", "Reimpresión", "TFrmReimpresion", M::Special, {2})
      << ribbon(kVentas, "Caja", "AcCorteCaja", "Corte de Caja", "TFrmCorteDeCaja", M::Special, {6}, F::cortecaja)
      << ribbon(kVentas, "Caja", "AcHistTraspasos", "Historial Traspasos", "TFrmHistTraspasos", M::Child, {92})
      << withShortcut(ribbon(kVentas, "Facturación", "AcFacturacion", "Facturación", "TFrmFacturacion", M::Child, {11}),
                      "Ctrl+F2")
      << ribbon(kVentas, "Crédito y Apartados", "AcControlDeCredito", "Control de Crédito", "TFrmCredito", M::Child,
                {14})
      << ribbon(kVentas, "Crédito y Apartados", "AcApartados", "Apartados", "TFrmApartados", M::Child, {78})
      << ribbon(kVentas, "Crédito y Apartados", "AcOrdenesDeTrabajo", "Órdenes de Trabajo", "TFrmOrdenesDeTrabajo",
                M::Child, {340})
      << ribbon(kVentas, "Crédito y Apartados", "AcCancelacionPagos", "Cancelaciones", "TFrmCancelacionesCredito",
                M::Special, {14, 19})
      << ribbon(kVentas, "Crédito y Apartados", "Plazos", "Plazos", "TFrmPlazos", M::Child, {14, 85})
      << ribbon(kVentas, "Catálogos", "AcClientes", "Clientes", "TFrmClientes", M::Child, {20})
      << ribbon(kVentas, "Catálogos", "Action1", "Vendedores ó Repartidores", "TFrmCatVendedores", M::Child, {80});
    // Inventarios
    t << ribbon(kInventarios, "Movimientos", "AcCompras", "Captura de Compras", "TFrmCompras", M::ChildOnce, {41},
                F::ComprasOpen)
      << ribbon(kInventarios, "Movimientos", "ActOrdenCompra", "Orden de Compra", "TFrmOrdenDeCompra", M::Child, {108})
      << ribbon(kInventarios, "Movimientos", "AcInventarioFisico", "Inventario Físico", "TFrmInventarioFisico",
                M::Child, {163})
      << ribbon(kInventarios, "Movimientos", "AcReimpresionCompras", "Reimpresiones", "TFrmReimpresionCompras",
                M::Special, {42})
      << ribbon(kInventarios, "Movimientos", "AcCancelacionesCompras", "Cancelaciones", "TFrmCancelCompras2", M::Modal,
                {43})
      << ribbon(kInventarios, "Movimientos", "AcAjustes", "Ajustes", "TFrmQuickPRod", M::Child, {44})
      << ribbon(kInventarios, "Movimientos", "AcTraspasoAlmacenes", "Traspasos Almacenes", "TFrmTraspasoAlmacenes",
                M::Child, {107})
      << ribbon(kInventarios, "Movimientos", "AcDevoluciones", "Devoluciones", "TFrmDevolucionesCompra", M::Child,
                {145})
      << ribbon(kInventarios, "Movimientos", "AcTraspasosProds", "Traspaso entre Productos", "TFrmTraspasoProductos",
                M::Child, {200})
      << ribbon(kInventarios, "Catálogos", "AcProductos", "Productos", "TFrmProductos", M::Child, {45})
      << ribbon(kInventarios, "Catálogos", "AcFamiliasyCategorias", "Familias", "TFrmFamilias", M::ChildOnce, {49},
                F::FamiliasOpen)
      << ribbon(kInventarios, "Catálogos", "AcProveedores", "Proveedores", "TFrmProveedores", M::ChildOnce, {50},
                F::ProveedoresOpen)
      << ribbon(kInventarios, "Catálogos", "AcCatMermas", "Motivos Mermas", "TFrmMotivosMermas", M::Child, {165});
    // Finanzas
    t << ribbon(kFinanzas, "Movimientos", "AcEgresos", "Egresos/Otros Ingresos", "TFrmEgresos", M::Child, {51, 52})
      << ribbon(kFinanzas, "Movimientos", "AcCategoriasfinanzas", "Categorías", "TFrmCategoriasFinanzas", M::Child,
                {51, 53})
      << ribbon(kFinanzas, "Bancos", "AcMovimientosCuentas", "Movimientos Cuentas", "TFrmMovCuentas", M::Child,
                {51, 55})
      << ribbon(kFinanzas, "Bancos", "AcChequesPre", "Cheques Prefechados", "TFrmChequesPre", M::Child, {51, 105})
      << ribbon(kFinanzas, "Bancos", "AcCuentas", "Cuentas", "TFrmCuentasBancos", M::Child, {51, 54})
      << ribbon(kFinanzas, "Activos", "AcCatalogoActivos", "Catálogo", "TFrmActivos", M::Child, {51, 56})
      << ribbon(kFinanzas, "Pasivos", "AcPasivos", "Pasivos", "TFrmFinanzas", M::ChildOnce, {51, 58}, F::FinanzasOpen)
      << ribbon(kFinanzas, "Cuentas Por Pagar", "AcCuentasXPagar", "Cuentas por Pagar", "TFrmCuentasxPagar", M::Child,
                {51, 59})
      << ribbon(kFinanzas, "Cuentas Por Pagar", "AcCancelacionesCuentasXPagar", "Cancelaciones",
                "TFrmCancelaCuentasxpagar", M::Modal, {63});
    // Producción
    t << ribbon(kProduccion, "Módulos", "AcOrdenProduccion", "Orden de Producción", "TFrmOrdenProduccion", M::Child,
                {110, 111})
      << ribbon(kProduccion, "Módulos", "AcProductoTerminado", "Producto Terminado", "TFrmProductoTerminado", M::Child,
                {110})
      << ribbon(kProduccion, "Catálogos", "AcAsignacionMateriales", "Asignación de Materiales",
                "TFrmAsignacionMateriales", M::Child, {110, 112})
      << ribbon(kProduccion, "Catálogos", "AcMateriales", "Materiales", "TFrmCatMateriales", M::Child, {110, 113})
      << ribbon(kProduccion, "Catálogos", "AcCatCategoriasMateriales", "Categorías Materiales", "TFrmCategMateriales",
                M::Child, {110, 114});
    // Reportes: five drop-down buttons and their entries.
    t << ribbon(kReportes, "Reportes", "AcReportesVentas", "Ventas", "", M::DropDown, {24})
      << report("AcReportesVentas", "AcVentasDia", "Ventas Por Día", "TFrmRepVentas", 25)
      << report("AcReportesVentas", "AcVentasFamilia", "Ganancias", "TFrmRepVentasXFamilia", 26)
      << report("AcReportesVentas", "AcGraficaVentas", "Gráfica de Ventas", "TFrmGrafica", 27)
      << report("AcReportesVentas", "AcVentasCliente", "Ventas por Cliente", "TFrmRepVentasPorCliente", 28)
      << report("AcReportesVentas", "AcReporteVentasCobranza", "Ventas Vs Cobranza", "TFrmVentasVsCobranza", 29)
      << report("AcReportesVentas", "AcVentasVendedor", "Ventas por Vendedor", "TFrmRepVentasXVendedor", 30)
      << report("AcReportesVentas", "AcCorteSimplificado", "Corte de Caja Simplificado", "TFrmRepCorteCajaSimplificado",
                32)
      << report("AcReportesVentas", "AcVentasxProveedor", "Ventas/Cotizaciones por Proveedor", "TRepVentasProveedor",
                121)
      << report("AcReportesVentas", "ActRepComisionesVendedores", "Comisiones por Vendedor", "TFrmRepComVendedores",
                119)
      << report("AcReportesVentas", "ActDetalleNotas", "Detalle de Notas y Facturas", "TFrmRepDetalleNotas", 88)
      << report("AcReportesVentas", "AcSegCot", "Seguimiento a Cotizaciones", "TFrmRepSeguimientoCot", 120)
      << report("AcReportesVentas", "AcRepCambiosMercancia", "Cambios de Mercancía", "TFrmRepCambios", 144)
      << report("AcReportesVentas", "AcRepRemisiones", "Remisiones", "TFrmRepRemisiones", 189)
      << report("AcReportesVentas", "AcRepDiario", "Reporte Diario", "TFrmRepDiario", 190)
      << report("AcReportesVentas", "AcRepApartados", "Apartados", "TFrmRepApartados", 354)
      << report("AcReportesVentas", "AcRepTopVentas", "Top Ventas", "TFrmRepTopVentas", 201)
      << report("AcReportesVentas", "AcRepVentasGananciasCob", "Ventas y Ganancias Respecto a Cobranza",
                "TFrmRepVentasGananciasCobranza", 308)
      << report("AcReportesVentas", "AcRepDatosExtras", "Datos Extras", "TFrmRepDatosExtras", 315)
      << report("AcReportesVentas", "AcExportarVentas", "Exportar Ventas", "TFrmExportaVentas", 353);
    t << ribbon(kReportes, "Reportes", "AcReportesInventarios", "Inventarios", "", M::DropDown, {115})
      << report("AcReportesInventarios", "AcInventarios", "Existencias", "TFrmRepInventarios", 34)
      << report("AcReportesInventarios", "AcVentasProducto", "Movimientos por Producto (KARDEX)",
                "TFrmRepVentasXProducto", 31)
      << report("AcReportesInventarios", "AcResurtido", "Resurtido de Mercancía", "TFrmRepResurtido", 35)
      << report("AcReportesInventarios", "AcRepCompras", "Compras", "TFrmRepCompras", 36)
      << report("AcReportesInventarios", "AcReporteTraspasos", "Traspasos", "TFrmRepTraspasos", 89)
      << report("AcReportesInventarios", "AcRepMermas", "Mermas", "TFrmRepMermas", 164)
      << report("AcReportesInventarios", "AcRepCaducidades", "Caducidades", "TFrmRepCaducidades", 352)
      << report("AcReportesInventarios", "AcRepAjustesPorFecha", "Ajustes por Fecha", "TFrmRepAjustesPorFecha", 351);
    t << ribbon(kReportes, "Reportes", "AcReportesFinanzas", "Finanzas", "", M::DropDown, {116})
      << report("AcReportesFinanzas", "AcFlujoDeEfectivo", "Flujo de Efectivo", "TFrmRepFlujoEfectivo", 38)
      << report("AcReportesFinanzas", "AcBalanceGeneral", "Balance General", "TFrmRepBalanceGeneral", 40)
      << report("AcReportesFinanzas", "AcSaldosClientes", "Saldos de Clientes", "TFrmRepSaldosClientes", 39)
      << report("AcReportesFinanzas", "ReportePagosCreditos", "Pagos a Créditos", "TFrmRepPagosCreditos", 86)
      << report("AcReportesFinanzas", "AcDiagnostico", "Gráfica de Diagnóstico", "TFrmDiagnostico", 37)
      << report("AcReportesFinanzas", "AcRepSeguimientoCred", "Seguimiento a Créditos", "TFrmRepSeguimientoCreditos",
                318);
    t << ribbon(kReportes, "Reportes", "Action2", "Producción", "", M::DropDown, {117});
    t << ribbon(kReportes, "Reportes", "AcReportesCatalogos", "Catálogos", "", M::DropDown, {118})
      << report("AcReportesCatalogos", "AcCatProductos", "Catálogo de Productos", "TFrmRepCatalogoProductos", 33)
      << report("AcReportesCatalogos", "ReporteClientes", "Catálogo de Clientes", "TFrmRepCatClientes", 87)
      << report("AcReportesCatalogos", "AcCompletoProds", "Productos para exportación", "TFrmRepCatCompletoProds", 122);
    // Acceso Remoto: the catalogue exchange.
    t << ribbon(kAccesoRemoto, "Catálogo de Productos", "AcActualizarProds", "Actualizar Catálogo",
                "ActualizarCatalogo", M::Special, {81, 82})
      << ribbon(kAccesoRemoto, "Catálogo de Productos", "AcExportarProds", "Exportar Catálogo", "ExportarCatalogo",
                M::Special, {81, 83});
    // Apariencia
    t << ribbon(kApariencia, "Color de Menú", "AcPlata", "Plata", "", M::Appearance, {72, 73})
      << ribbon(kApariencia, "Color de Menú", "AcObsidiana", "Obsidiana", "", M::Appearance, {72, 73})
      << ribbon(kApariencia, "Color de Menú", "AcLuna", "Luna", "", M::Appearance, {72, 73})
      << ribbon(kApariencia, "Fondo de Pantalla", "AcSeleccionar", "Seleccionar", "", M::Appearance, {72, 74});
    // Application menu
    t << menu("", "AcConfiguraciones", "Configuraciones", "", M::SubMenu, {64})
      << menu("AcConfiguraciones", "AcConfFacturacion", "Configuración de Facturación", "TFrmConfigFactura", M::Modal,
              {65})
      << menu("AcConfiguraciones", "AcConfigGeneral", "Configuración General", "TFrmConfiguracion", M::ChildOnce, {66},
              F::ConfOpen)
      << menu("AcConfiguraciones", "AcSucursales", "Sucursales", "TFrmSucursales", M::Child, {69})
      << menu("AcConfiguraciones", "AcAlmacenes", "Almacenes", "TFrmAlmacenes", M::Child, {76})
      << menu("AcConfiguraciones", "AcMultiempresa", "Multiempresa", "TFrmMultiEmpresa", M::Modal, {77})
      << menu("AcConfiguraciones", "AcMonedero", "Monedero Electrónico", "TFrmMonederoElectronico", M::Child, {106})
      << menu("AcConfiguraciones", "AcMercadotecnia", "Mercadotecnia", "TFrmMercadotecnia", M::Child, {162})
      << menu("AcConfiguraciones", "AcTipoDeCambio", "Tipo de Cambio", "TFrmTipoDeCambio", M::Child, {138})
      << menu("AcConfiguraciones", "AcCamposOrdenes", "Campos Órdenes de Trabajo", "TFrmCamposOrdenDeTrabajo", M::Modal,
              {341})
      << menu("AcConfiguraciones", "AcConfDatosExtras", "Datos Extras", "TFrmConfDatosExtras", M::Modal, {188})
      << menu("", "AcHerramientas", "Herramientas", "", M::SubMenu, {67})
      << menu("AcHerramientas", "AcEtCodigosBarras", "Etiquetas de Código de Barras", "TFrmRepEtiquetasCB", M::Child,
              {68})
      << menu("AcHerramientas", "AcCorreoMasivo", "Correo Masivo", "TFrmCorreoMasivo", M::Child, {313})
      << menu("AcHerramientas", "AcOfertas", "Ofertas", "TFrmOfertas", M::Child, {160})
      << menu("AcHerramientas", "PreciosMasivos", "Cambio Masivo de Precios", "TFrmPreciosMasivos", M::Child, {109})
      << menu("AcHerramientas", "AcImportarDatosExcel", "Importar Datos desde Excel", "TFrmImportar", M::Child, {71})
      << menu("AcHerramientas", "ImpDB", "Importar Datos desde Basde de Datos", "TFrmImportarDB", M::Child, {70})
      << menu("AcHerramientas", "AcReinicializar", "Reinicializar Datos", "TFrmReiniciacion", M::Modal, {156})
      << menu("", "AcConfRecargasyServicios", "Recargas y Servicios", "TFrmConfRecargasyServicios", M::ChildOnce, {321},
              F::ConfRecOpen)
      << menu("", "AcAyudaysoporte", "Ayuda y Soporte", "TFrmAyuda", M::Modeless, {75})
      << withShortcut(menu("", "AcCambiarUsuario", "Cambiar Usuario (F12)", "TFrmCambiaUsuario", M::ChangeUser, {}),
                      "F12")
      << menu("", "AcSalir", "Salir", "", M::Exit, {});
    // The report-selection window's actions.
    t << disabled("AcEtiquetasCabezeras", "Etiquetas de Precios para Cabezeras", "TFrmReportes")
      << disabled("AcEtPrecioycodigo", "Etiquetas de Precios con Código de Barras", "TFrmReportes")
      << disabled("AcGraficaDiagnostico", "Gráfica de Diagnóstico", "TFrmReportes");
    return t;
}

}  // namespace

const QStringList& ribbonPages() {
    static const QStringList pages{kVentas,   kInventarios,  kFinanzas,  kProduccion,
                                   kReportes, kAccesoRemoto, kApariencia};
    return pages;
}

const QList<ActionDef>& actionTable() {
    static const QList<ActionDef> table = build();
    return table;
}

const ActionDef* findAction(const QString& name) {
    for (const ActionDef& def : actionTable())
        if (def.name == name) return &def;
    return nullptr;
}

}  // namespace morva::core
