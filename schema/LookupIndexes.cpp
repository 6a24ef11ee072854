/*
 * Brings a database's indexes up to a fixed list and can report the names on that list. One
 * transaction reads the table and index names the database already has, then walks the list and
 * creates what is absent, sending unique keys to addUniqueKey() and the rest to a plain CREATE
 * INDEX. After the loop it drops one superseded index and hands over to createProductNameIndex().
 * The order matters: by the time the old index goes, the loop has dealt with the unique key that
 * replaces it. A repeated run finds the listed names present and passes over them.
 */
#include "schema/LookupIndexes.h"

#include <QSet>
#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/ProductNameIndex.h"
#include "schema/RowUpsert.h"

namespace morva::db {
namespace {

// One index to keep on one table. An entry is matched to the database by its name alone, so a
// change of columns under the same name does not reach a database that already has that index; a
// new name does. Taking an entry off the list does not drop its index either.
struct Index {
    // Must be lower case and unique in the list. It is looked up as written among names already
    // lowered, so a capital letter here would never match, and the next run would try to create
    // the index again and fail.
    const char* name;
    // May be in mixed case: it is lowered for the search among the existing tables and goes into
    // the SQL as written.
    const char* table;
    // Order counts, since an index serves searches on its leading columns. {"Usuario", "Corte"}
    // helps a search by Usuario, or by both, but not one by Corte alone. In the same way the
    // unique key on Producto, Almacen covers searches by Producto, while Almacen keeps an index of
    // its own.
    QStringList columns;
    // Read only when `unique` is set, and then passed on to addUniqueKey() as it stands.
    QStringList summed = {};  // unique keys only: amounts of repeated rows added up
    // Comes last with a default, so plain entries can end at their columns. A unique entry has to
    // write `summed` as well, even when there is nothing to add up, as tbl_app_PendingBranchMarks
    // does with {}.
    bool unique = false;
};

// Lines of a document are read by their document ("Saldo"); documents and
// lines of a cash-register cut by user and open shift, and by date.
const Index kIndexes[] = {
    // Code entry.
    {"ix_productos_codigodebarras", "tbl_app_productos", {"CodigoDeBarras"}},
    {"ix_productos_codigoproveedor", "tbl_app_productos", {"CodigoProveedor"}},
    {"ix_productos_familia", "tbl_app_productos", {"Familia"}},
    // The product search lists names in order, a page at a time.
    {"ix_productos_nombre", "tbl_app_productos", {"Nombre", "Id"}},
    {"ix_codigosdebarras_codigo", "tbl_app_CodigosDeBarras", {"Codigo"}},
    {"ix_kardexofertas_producto", "tbl_app_kardexofertas", {"Producto"}},
    {"ix_kardexofertas_saldo", "tbl_app_kardexofertas", {"Saldo"}},
    {"ix_componentes_producto", "tbl_app_componentes", {"Producto"}},
    {"ix_subproductos_producto", "tbl_app_subproductos", {"Producto"}},
    {"ix_existencias_almacen", "tbl_app_existencias", {"Almacen"}},
    // Sales.
    {"ix_saldos_fecha", "tbl_app_saldos", {"Fecha"}},
    {"ix_saldos_usuario_corte", "tbl_app_saldos", {"Usuario", "Corte"}},
    {"ix_saldos_cliente", "tbl_app_saldos", {"Cliente"}},
    {"ix_saldos_factura", "tbl_app_saldos", {"Factura"}},
    {"ix_kardex_saldo", "tbl_app_kardex", {"Saldo"}},
    {"ix_kardex_codigo", "tbl_app_kardex", {"Codigo"}},
    {"ix_kardex_fecha", "tbl_app_kardex", {"Fecha"}},
    {"ix_kardex_usuario_corte", "tbl_app_kardex", {"Usuario", "Corte"}},
    {"ix_ctrl_kardex_saldo", "tblapp_ctrl_kardex", {"Saldo"}},
    {"ix_kardexmonedero_codigo", "tbl_app_KardexMonedero", {"CodigoMonedero"}},
    {"ix_kardexmonedero_nota", "tbl_app_KardexMonedero", {"Nota"}},
    {"ix_kardexretiros_usuario_corte", "tbl_app_KardexRetiros", {"Usuario", "Corte"}},
    {"ix_kardexretiros_fecha", "tbl_app_KardexRetiros", {"Fecha"}},
    {"ix_cortedecaja_fecha", "tbl_app_cortedecaja", {"Fecha"}},
    {"ix_cortedecaja_usuario", "tbl_app_cortedecaja", {"Usuario"}},
    {"ix_rec_movimientos_nota", "Tbl_Rec_Movimientos", {"Nota"}},
    // Credit.
    {"ix_credito_documento", "tbl_app_credito", {"Documento"}},
    {"ix_credito_cliente", "tbl_app_credito", {"cliente"}},
    {"ix_credito_usuario_corte", "tbl_app_credito", {"Usuario", "Corte"}},
    {"ix_credito_fecha", "tbl_app_credito", {"Fecha"}},
    {"ix_kardexcredito_credito", "tbl_app_kardexcredito", {"Credito"}},
    {"ix_kardexcredito_cliente", "tbl_app_kardexcredito", {"Cliente"}},
    {"ix_kardexcredito_saldo", "tbl_app_kardexcredito", {"Saldo"}},
    {"ix_kardexcredito_usuario_corte", "tbl_app_kardexcredito", {"Usuario", "Corte"}},
    {"ix_kardexcredito_fecha", "tbl_app_kardexcredito", {"Fecha"}},
    {"ix_saldoscredito_cliente", "tbl_app_saldoscredito", {"Cliente"}},
    // Other documents and their lines.
    {"ix_saldosapartados_cliente", "tbl_app_saldosapartados", {"Cliente"}},
    {"ix_saldosapartados_fecha", "tbl_app_saldosapartados", {"Fecha"}},
    {"ix_kardexapartados_saldo", "tbl_app_kardexapartados", {"Saldo"}},
    {"ix_saldospagosapartados_apartado", "tbl_app_saldospagosapartados", {"Apartado"}},
    {"ix_saldospagosapartados_usuario_corte", "tbl_app_saldospagosapartados", {"Usuario", "Corte"}},
    {"ix_saldospagosapartados_fecha", "tbl_app_saldospagosapartados", {"Fecha"}},
    {"ix_kardexapartadoscancelados_saldo", "tbl_app_kardexApartadosCancelados", {"Saldo"}},
    {"ix_saldosremisiones_fecha", "tbl_app_saldosremisiones", {"Fecha"}},
    {"ix_kardexremisiones_saldo", "tbl_app_kardexremisiones", {"Saldo"}},
    {"ix_kardexremisionescanceladas_saldo", "tbl_app_kardexRemisionesCanceladas", {"Saldo"}},
    {"ix_saldosdatosextras_nota", "Tbl_App_SaldosDatosExtras", {"Nota"}},
    {"ix_saldoscanceladas_fecha", "tbl_app_saldoscanceladas", {"Fecha"}},
    {"ix_saldoscanceladas_fechacancelacion", "tbl_app_saldoscanceladas", {"FechaCancelacion"}},
    {"ix_saldoscanceladas_usuario_corte", "tbl_app_saldoscanceladas", {"Usuario", "Corte"}},
    {"ix_kardexcanceladas_saldo", "tbl_app_kardexcanceladas", {"Saldo"}},
    {"ix_kardexcanceladasinv_saldo", "tbl_app_kardexCanceladasInv", {"Saldo"}},
    {"ix_saldoscotizaciones_fecha", "tbl_app_saldoscotizaciones", {"Fecha"}},
    {"ix_kardexcotizaciones_saldo", "tbl_app_kardexcotizaciones", {"Saldo"}},
    {"ix_saldoscambios_fecha", "tbl_app_saldoscambios", {"Fecha"}},
    {"ix_kardexcambios_saldo", "tbl_app_kardexcambios", {"Saldo"}},
    {"ix_kardexdevoluciones_saldo", "tbl_app_kardexdevoluciones", {"Saldo"}},
    {"ix_kardexdevolucionesinv_saldo", "tbl_app_kardexdevolucionesInv", {"Saldo"}},
    {"ix_kardexentregamercancia_saldo", "tbl_app_kardexentregamercancia", {"Saldo"}},
    {"ix_kardexentregamercanciainv_saldo", "tbl_app_kardexentregamercanciaInv", {"Saldo"}},
    {"ix_saldostraspasos_fecha", "tbl_app_saldostraspasos", {"Fecha"}},
    {"ix_kardextraspasos_saldo", "tbl_app_kardextraspasos", {"Saldo"}},
    {"ix_kardextraspasosalmacenes_saldo", "tbl_app_kardextraspasosalmacenes", {"Saldo"}},
    // Goods.
    {"ix_saldoscompras_fecha", "tbl_app_saldoscompras", {"Fecha"}},
    {"ix_saldoscompras_proveedor", "tbl_app_saldoscompras", {"Proveedor"}},
    {"ix_kardexcompras_saldo", "tbl_app_kardexcompras", {"Saldo"}},
    {"ix_kardexcompras_codigo", "tbl_app_kardexcompras", {"Codigo"}},
    {"ix_kardexcomprascanceladas_saldo", "tbl_app_kardexComprasCanceladas", {"Saldo"}},
    {"ix_kardexajustes_saldo", "tbl_app_kardexajustes", {"Saldo"}},
    {"ix_kardexajustes_codigo", "tbl_app_kardexajustes", {"Codigo"}},
    {"ix_kardexinventariofisico_saldo", "tbl_app_kardexinventariofisico", {"Saldo"}},
    {"ix_kardexordenesdeproduccion_saldo", "tbl_app_kardexordenesdeproduccion", {"Saldo"}},
    {"ix_kardex_ordenesdecompra_saldo", "Tbl_App_Kardex_OrdenesDeCompra", {"Saldo"}},
    {"ix_caducidades_producto", "tbl_app_caducidades", {"Producto"}},
    // Invoices.
    {"ix_cfdis_folio", "Tbl_App_CFDIs", {"Folio"}},
    {"ix_saldoscfdi_folio", "tbl_app_saldosCFDI", {"Folio"}},
    {"ix_kardexcfdi_folio", "tbl_app_kardexCFDI", {"Folio"}},
    {"ix_pre_saldoscfdi_folio", "tbl_app_PRE_saldosCFDI", {"Folio"}},
    {"ix_pre_kardexcfdi_folio", "tbl_app_PRE_kardexCFDI", {"Folio"}},
    // Histories.
    {"ix_hist_preciosycostos_producto", "Tbl_Hist_PreciosyCostos", {"Producto"}},
    {"ix_historialcostos_producto", "tbl_app_HistorialCostos", {"Producto"}},
    {"ix_hist_bancos_cuenta", "tbl_hist_bancos", {"Cuenta"}},
    {"ix_hist_mercancias_fecha", "tbl_hist_mercancias", {"Fecha"}},
    {"ix_movimientosfinanzas_fecha", "tbl_app_movimientosfinanzas", {"Fecha"}},
    {"ix_rastreodemovimientos_fecha", "tbl_app_RastreoDeMovimientos", {"Fecha"}},
    // Unique keys.
    {"ux_existencias_producto_almacen", "tbl_app_existencias", {"Producto", "Almacen"}, {"Existencia"}, true},
    {"ux_efectivoacumulado_usuario", "tbl_tmp_efectivoacumulado", {"Usuario"}, {"CantidadAcumulada"}, true},
    {"ux_monedero_codigo", "tbl_app_Monedero", {"CodigoMonedero"}, {"Cantidad"}, true},
    {"ux_pendingbranchmarks_line", "tbl_app_PendingBranchMarks", {"BranchFile", "Nota", "Sucursal"}, {}, true},
};

// Collects the first column of the query's remaining rows in lower case. The engines report names
// differently: SQLite keeps the case a table was created with, while PostgreSQL folds unquoted
// names. Either way "tbl_app_CodigosDeBarras" ends up as "tbl_app_codigosdebarras", and one
// comparison serves both.
QSet<QString> lowerNames(QSqlQuery query) {
    QSet<QString> names;
    while (query.next()) names.insert(query.value(0).toString().toLower());
    return names;
}

}  // namespace

// Can be run again on a database that is already complete. Both engines can roll back CREATE INDEX
// and DROP INDEX, which is what lets the whole list share one transaction.
void createLookupIndexes(Database& db) {
    // Checked first: creating an index that exists would still lock its table
    // against the other workstations' writes on the server engine.
    db.transaction([&] {
        // Both sets are read once, before the loop, and are not updated as indexes are created. A
        // name listed twice would therefore be attempted twice, and the second attempt would fail.
        const QSet<QString> tables = lowerNames(db.exec(db.dialect().tableNames()));
        const QSet<QString> existing = lowerNames(db.exec(db.dialect().indexNames()));
        for (const Index& index : kIndexes) {
            const QString name = QString::fromLatin1(index.name);
            const QString table = QString::fromLatin1(index.table);
            // A table the database lacks is no error: its entries are passed over, and a later run
            // creates them once the table exists.
            if (existing.contains(name) || !tables.contains(table.toLower())) continue;
            // A unique index cannot be built over rows that already repeat its key, so these
            // entries take a separate path, along with the columns whose amounts are to be added
            // up. For ux_existencias_producto_almacen, two rows of Producto 7 in Almacen 1 with
            // Existencia 5 and 3 amount to 8.
            if (index.unique) addUniqueKey(db, table, name, index.columns, index.summed);
            else
                db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                            .arg(name, table, index.columns.join(QStringLiteral(", "))));
        }
        // Made redundant by the unique key of the same columns.
        if (existing.contains(QStringLiteral("ix_existencias_producto")))
            db.exec(QStringLiteral("DROP INDEX ix_existencias_producto"));
        // Called on each run without consulting `existing` or `tables`, and inside the same
        // transaction as the list.
        createProductNameIndex(db);
    });
}

// Gives the names in list order, unique keys included, without asking the database: an entry
// skipped because its table is absent is still named. What createProductNameIndex() makes is not
// in the list, so it is not reported here. The list is built during static initialization, so this
// must not be called from another file's static initializer.
QStringList lookupIndexNames() {
    QStringList names;
    for (const Index& index : kIndexes) names << QString::fromLatin1(index.name);
    return names;
}

}  // namespace morva::db
