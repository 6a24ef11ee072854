/*
 * Links check box names to the SQL that empties their area, and runs it. resetAreas walks the
 * areas() list in one transaction, skips the boxes named in kept and reports progress after each
 * entry. clickBox works out for the form which boxes are ticked and enabled after a click, with
 * the help of dependents(). Both tables use the form's object names as keys, so a box renamed on
 * the form must be renamed here too.
 */
#include "pos/reports/data/ResetAreas.h"

#include "schema/Database.h"
#include "schema/Manifest.h"
#include "schema/ProductBulkWrite.h"

namespace morva::reports {

namespace {

// The statements run in list order. A box name that matches no check box on the form never reaches
// the kept set, so its area would be emptied on every run.
struct Area {
    QString box;
    QStringList statements;
    QStringList seeded;     // tables whose numbering starts again at 1
    bool products = false;  // the products go first, with their name index
};

// SQL cannot bind a table name, so it is joined in as text and has to be a fixed name from this
// file. DELETE does not promise to reset the id counter, which is why seeded is a separate list.
QString empty(const char* table) { return QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)); }
// Has no WHERE, so it changes every row: "tbl_app_productos", "Existencia" and 0 give UPDATE
// tbl_app_productos SET Existencia = 0.
QString setTo(const char* table, const char* column, int value) {
    return QStringLiteral("UPDATE %1 SET %2 = %3").arg(QLatin1String(table), QLatin1String(column)).arg(value);
}

// Built on the first call and then shared; its order is the order of execution. Some areas also
// write to a table that belongs to another: CheckBox16 sets Documento in tbl_app_credito, which
// CheckBox14 empties. An update on a table emptied earlier just touches no rows. CheckBox28 does
// not empty its table: it deletes the users with an Id above 1 and names what remains 'admin'.
const QList<Area>& areas() {
    static const QList<Area> list = {
        {"CheckBox7", {empty("tbl_app_activos")}, {}},
        {"CheckBox15", {empty("tbl_app_bancos")}, {}},
        {"CheckBox9", {empty("tbl_app_CategoriasFinanzas")}, {}},
        {"CheckBox10", {empty("tbl_app_CategoriasMateriales")}, {}},
        {"CheckBox11",
         {empty("tbl_app_CFDIs"), empty("tbl_app_kardexcfdi"), empty("Tbl_App_SaldosCFDI"),
          setTo("Tbl_App_Consecutivos", "FacturaConsecutivo", 1)},
         {}},
        {"CheckBox12", {empty("tbl_app_Cheques")}, {}},
        {"CheckBox4", {empty("tbl_app_Clientes")}, {"tbl_app_Clientes"}},
        {"CheckBox13",
         {empty("tbl_app_ComentariosCot"), empty("tbl_app_kardexcotizaciones"), empty("Tbl_App_SaldosCotizaciones")},
         {}},
        {"CheckBox3", {empty("tbl_app_Componentes")}, {}},
        {"CheckBox14", {empty("tbl_app_credito"), empty("tbl_app_kardexcredito"), empty("Tbl_App_SaldosCredito")}, {}},
        {"CheckBox5", {empty("tbl_app_CuentasBancos")}, {}},
        {"CheckBox18", {empty("tbl_app_Existencias"), setTo("tbl_app_productos", "Existencia", 0)}, {}},
        {"CheckBox8", {empty("tbl_app_Familias")}, {}},
        {"CheckBox16",
         {empty("tbl_app_kardex"), empty("tbl_app_kardexcanceladas"), empty("tbl_app_saldos"),
          empty("tbl_app_saldoscanceladas"), setTo("tbl_app_consecutivos", "Notas", 1),
          setTo("tbl_app_credito", "Documento", 0)},
         {}},
        {"CheckBox19",
         {empty("Tbl_App_Kardex_OrdenesDeCompra"), empty("Tbl_App_Saldos_OrdenesDeCompra")},
         {"Tbl_App_Saldos_OrdenesDeCompra"}},
        {"CheckBox2",
         {empty("tbl_app_kardexapartados"), empty("Tbl_App_SaldosApartados"), empty("Tbl_App_SaldosPagosApartados")},
         {}},
        {"CheckBox20", {empty("tbl_app_kardexcompras"), empty("Tbl_App_SaldosCompras")}, {}},
        {"CheckBox21", {empty("tbl_app_kardexmonedero"), empty("tbl_app_monedero")}, {}},
        {"CheckBox22",
         {empty("tbl_app_kardexordenesdeproduccion"), setTo("Tbl_App_consecutivos", "OrdenesProduccion", 1),
          empty("Tbl_App_SaldosOrdenesDeProduccion")},
         {}},
        {"CheckBox23",
         {empty("tbl_app_kardexRemisiones"), empty("Tbl_App_SaldosRemisiones"),
          setTo("Tbl_App_consecutivos", "Remisiones", 1)},
         {}},
        {"CheckBox24",
         {empty("tbl_app_kardextraspasos"), empty("tbl_app_kardextraspasosalmacenes"), empty("Tbl_App_SaldosTraspasos"),
          empty("Tbl_App_SaldosTraspasosAlmacenes")},
         {"Tbl_App_SaldosTraspasos", "Tbl_App_SaldosTraspasosAlmacenes"}},
        {"CheckBox25", {empty("tbl_app_Materiales"), empty("tbl_app_MaterialesProductos")}, {}},
        {"CheckBox26", {empty("Tbl_App_MovimientosFinanzas")}, {}},
        {"CheckBox27", {empty("Tbl_App_MovimientosPasivos"), empty("Tbl_App_Pasivos")}, {}},
        {"CheckBox1", {setTo("Tbl_App_consecutivos", "Productos", 1)}, {}, true},
        {"CheckBox6", {empty("Tbl_App_Proveedores")}, {}},
        {"CheckBox17", {empty("Tbl_App_SubProductos")}, {}},
        {"CheckBox28",
         {QStringLiteral("DELETE FROM Tbl_App_Usuarios WHERE Id > 1"),
          QStringLiteral("UPDATE Tbl_App_Usuarios SET Usuario = 'admin'")},
         {}},
        {"CheckBox29", {empty("Tbl_App_Vendedores")}, {}},
        {"CheckBox32", {empty("Tbl_Hist_Bancos")}, {}},
        {"CheckBox33", {empty("Tbl_Hist_CuentasXPagarXCobrar")}, {}},
        {"CheckBox31", {empty("Tbl_Hist_Mercancias")}, {}},
        {"CheckBox34", {empty("Tbl_Hist_Pasivos")}, {}},
        {"CheckBox30", {empty("TblCtrl_CuentasxPagar"), empty("TblCtrl_KardexCuentasxPagar")}, {}},
        {"CheckBox36", {empty("Tbl_App_CorteDeCaja")}, {}},
        {"CheckBox37", {empty("Tbl_App_KardexCambios"), empty("Tbl_App_SaldosCambios")}, {"Tbl_App_SaldosCambios"}},
        {"CheckBox38", {empty("Tbl_App_KardexDevoluciones")}, {}},
        {"CheckBox39", {empty("Tbl_App_KardexRetiros")}, {}},
    };
    return list;
}

// Numbering starts again only where the engine numbers the rows; a table
// whose ids the program assigns (customers) has nothing to restart.
void restartNumbering(db::Database& db, const QString& table) {
    // The column types come from the manifest, not from the live database, so a table listed as
    // seeded must be described there.
    const db::Table& shape = db::Manifest::get().require(table);
    const db::Column* id = shape.column(u"Id");
    if (!id || id->type != db::ColumnType::AutoIncrement) return;
    db.exec(db.dialect().restartNumbering(shape.name));
}

// Maps a parent to its dependents, one level deep: no dependent here is itself a parent. clickBox
// does not follow chains, so a deeper level would not take effect by adding an entry alone.
const QHash<QString, QStringList>& dependents() {
    static const QHash<QString, QStringList> map = {
        {QStringLiteral("CheckBox1"),
         {QStringLiteral("CheckBox3"), QStringLiteral("CheckBox17"), QStringLiteral("CheckBox18")}},
        {QStringLiteral("CheckBox16"), {QStringLiteral("CheckBox11")}},
        {QStringLiteral("CheckBox4"), {QStringLiteral("CheckBox14")}},
    };
    return map;
}

}  // namespace

// Returns the new ticks as a copy but changes enabled in place, so the caller needs both.
// Unticking CheckBox1 also unticks CheckBox3, CheckBox17 and CheckBox18 and takes them out of
// enabled; ticking it again ticks and enables all three, whatever they were before.
QSet<QString> clickBox(const QSet<QString>& ticked, QSet<QString>& enabled, const QString& clicked, bool nowTicked) {
    QSet<QString> result = ticked;
    if (nowTicked) result.insert(clicked);
    else result.remove(clicked);
    // A box without dependents gives an empty list, so only its own tick changes.
    for (const QString& child : dependents().value(clicked)) {
        if (nowTicked) {
            enabled.insert(child);
            result.insert(child);
        } else {
            // A dependent cannot be kept while its parent is reset, so it is cleared and also
            // disabled until the parent is ticked again.
            enabled.remove(child);
            result.remove(child);
        }
    }
    return result;
}

// Equals the number of progress calls in a full run, which makes it the right maximum for a
// progress bar.
int areaCount() { return int(areas().size()); }

void resetAreas(db::Database& db, const QSet<QString>& kept, const std::function<void(int)>& progress) {
    // All areas share one transaction, so they are meant to succeed or fail together. Progress
    // reported along the way is not final: an error in a late area ends the whole run, and the
    // form then puts its bar back to 0.
    db.transaction([&] {
        int done = 0;
        for (const Area& area : areas()) {
            if (!kept.contains(area.box)) {
                // Runs before the area's own statements, which for this entry only set the product
                // counter back to 1.
                if (area.products) db::emptyProducts(db);
                for (const QString& sql : area.statements) db.exec(sql);
                // Comes after the deletes, because restarting at 1 while rows remain could give a
                // new row an id already in use.
                for (const QString& table : area.seeded) restartNumbering(db, table);
            }
            // Counts kept areas as well, so the last value equals areaCount(). The callback runs
            // inside the transaction and on the calling thread, so a slow one would hold the
            // transaction open longer.
            if (progress) progress(++done);
        }
    });
}

}  // namespace morva::reports
