/*
 * Builds the SELECT text of each saved query in the SQL of the connection's engine and creates,
 * refreshes or drops the views from that one list. Small helpers compose the text: a column list
 * is prefixed with the alias A, extra expressions are appended, and live and cancelled tables are
 * joined by UNION ALL. definitions() pairs each name with its text, and its order matters, since
 * dropping runs through it backwards. createViews lets an error out to its caller, while
 * refreshViews undoes just the view that failed and goes on.
 */
#include "schema/Views.h"

#include <QList>

#include "schema/ColumnTypes.h"
#include "schema/Database.h"
#include "schema/Manifest.h"

namespace morva::db {
namespace {

// Cancellation date shown for a note that is still live.
const QString kLiveCancelDate = QStringLiteral("'21/12/3000'");
// Cancelling user and reason shown for a live document.
const QString kBlank = QStringLiteral("'   '");

// A text column computed by a view (a constant or a joined text) that must
// compare without regard to letter case, like the table columns do.
QString ciText(const Dialect& dialect, const QString& expr) { return caseInsensitiveText(expr, dialect.engine()); }

// The name is fetched by a scalar subquery rather than a join, so a row whose user or customer no
// longer exists is still listed, with a null name. The inner alias Z leaves A free for the outer
// table that idExpr refers to.
QString nameOf(const QString& table, const QString& idExpr) {
    return QStringLiteral("(SELECT Z.Nombre FROM %1 Z WHERE Z.Id = %2)").arg(table, idExpr);
}

QString userName(const QString& idExpr) { return nameOf(QStringLiteral("tbl_app_usuarios"), idExpr); }
QString customerName(const QString& idExpr) { return nameOf(QStringLiteral("tbl_app_clientes"), idExpr); }

// Each column is qualified with A, the alias selectOf gives its table, so "Id Total" becomes
// "A.Id, A.Total".
QString prefixed(const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns) out << QStringLiteral("A.") + c;
    return out.join(QStringLiteral(", "));
}

// "expression AS name" pairs appended after the shared columns.
using Extras = QList<QPair<QString, QString>>;

// The prefixed columns enter the list as one ready-joined item, and the extras follow in their
// given order. With columns Id and Total and the extra {"0", "x"} the result is "SELECT A.Id,
// A.Total, 0 AS x FROM t A".
QString selectOf(const QString& table, const QStringList& columns, const Extras& extras) {
    QStringList list{prefixed(columns)};
    for (const auto& [expr, name] : extras) list << expr + QStringLiteral(" AS ") + name;
    return QStringLiteral("SELECT %1 FROM %2 A").arg(list.join(QStringLiteral(", ")), table);
}

// The live rows followed by their cancelled copies, each with its own values
// of the extra columns.
QString liveThenCancelled(const QString& live, const QString& cancelled, const QStringList& columns,
                          const Extras& liveExtras = {}, const Extras& cancelledExtras = {}) {
    // UNION ALL matches columns by position and takes their names from the first SELECT. Both
    // lists of extras must therefore have the same length, order and compatible types; a swapped
    // pair would put values under the wrong name without an error when the types agree. ALL also
    // keeps rows that are equal in both tables.
    return selectOf(live, columns, liveExtras) + QStringLiteral("\nUNION ALL\n") +
           selectOf(cancelled, columns, cancelledExtras);
}

// Names are separated by spaces, and empty parts are skipped, so the space that ends one literal
// before the next is needed to keep two names from running together.
QStringList split(const char* names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QString notasTodas(const Dialect& d) {
    const QStringList columns = split(
        "Apartado Id Total Fecha Tipo Descuento Efectivo Monedero Cambio Factura Iva Credito TipoIva Cliente "
        "Vendedor Tarjeta Cheque EfectivoPagado Usuario Corte FechaFactura InfoDescuento InfoExtra ClienteFactura");
    // A live note has no cancellation, so fixed texts fill those columns: a far date and three
    // spaces, not null. A filter for live rows has to compare with these values.
    const Extras live = {{kLiveCancelDate, "fechacancelacion"},
                         {customerName("A.Cliente"), "NomCliente"},
                         {userName("A.Usuario"), "NomUsuario"},
                         {"A.MetodoPago", "metodopago"},
                         {"A.Cuenta", "cuenta"},
                         {ciText(d, kBlank), "CancelacionUsuario"},
                         {ciText(d, kBlank), "Motivo"}};
    // These entries follow the order of the live ones. The live date is a text constant, so the
    // stored date goes through dateText to line up with it, and the cancelling user becomes a name
    // as in the column above it.
    const Extras cancelled = {{d.dateText("A.FechaCancelacion"), "fechacancelacion"},
                              {customerName("A.Cliente"), "NomCliente"},
                              {userName("A.Usuario"), "NomUsuario"},
                              {"A.MetodoPago", "metodopago"},
                              {"A.Cuenta", "cuenta"},
                              {userName("A.UsuarioCancelacion"), "CancelacionUsuario"},
                              {"A.Motivo", "Motivo"}};
    return liveThenCancelled("tbl_app_saldos", "tbl_app_saldoscanceladas", columns, live, cancelled);
}

QString facturasTodas(const Dialect& d) {
    const QStringList columns = split(
        "Id Total Fecha Tipo Efectivo Cambio Factura Iva Credito TipoIva Cliente Vendedor Tarjeta Cheque "
        "EfectivoPagado Usuario Corte Descuento FechaFactura InfoDescuento InfoExtra ClienteFactura Dolares "
        "TipoDeCambio Cuenta MetodoPago Apartado SaldoActual SaldoAnterior Mercadotecnia Almacen Monedero");
    // Here the cancelling user stays an id, with 0 standing for none on live rows, unlike
    // notasTodas, which shows a name or blanks.
    return liveThenCancelled(
        "tbl_app_saldos", "tbl_app_saldoscanceladas", columns,
        {{kLiveCancelDate, "fechacancelacion"}, {"0", "usuariocancelacion"}},
        {{d.dateText("A.FechaCancelacion"), "fechacancelacion"}, {"A.UsuarioCancelacion", "usuariocancelacion"}});
}

QString remisionesTodas(const Dialect& d) {
    const QStringList columns = split(
        "Id Total Fecha Tipo Efectivo Cambio Factura Iva Credito TipoIva Cliente Vendedor Tarjeta Cheque "
        "EfectivoPagado Usuario Corte FechaFactura InfoDescuento InfoExtra ClienteFactura Dolares TipoDeCambio "
        "Activa Descuento Nota");
    // The same constants as in notasTodas, but without payment method, account and reason; the
    // four entries pair by position with those of the cancelled list.
    const Extras live = {{kLiveCancelDate, "fechacancelacion"},
                         {customerName("A.Cliente"), "NomCliente"},
                         {userName("A.Usuario"), "NomUsuario"},
                         {ciText(d, kBlank), "CancelacionUsuario"}};
    const Extras cancelled = {{d.dateText("A.FechaCancelacion"), "fechacancelacion"},
                              {customerName("A.Cliente"), "NomCliente"},
                              {userName("A.Usuario"), "NomUsuario"},
                              {userName("A.UsuarioCancelacion"), "CancelacionUsuario"}};
    return liveThenCancelled("tbl_app_saldosremisiones", "tbl_app_saldosRemisionescanceladas", columns, live,
                             cancelled);
}

QString kardexTodas() {
    return liveThenCancelled(
        "tbl_app_kardex", "tbl_app_kardexcanceladas",
        split("Id Codigo Precio Cantidad Subtotal Total Fecha Tipo Saldo Nombre Costo PrecioEspecial Vendedor "
              "Proveedor Iva PrecioSIVA TotalIVA Usuario Corte Comision Unidad ExAct Almacen IEPS TotalIEPS "
              "Monedero MonederoId ISH TotalISH SubTotalIVA Movimiento PendientesEntrega"));
}

QString kardexRemisionesTodas() {
    return liveThenCancelled(
        "tbl_app_kardexremisiones", "tbl_app_kardexRemisionesCanceladas",
        split("Id Codigo Precio Cantidad Subtotal Total Fecha Tipo Saldo Costo PrecioEspecial Vendedor Proveedor "
              "Iva PrecioSIVA TotalIVA Usuario Corte Comision Nombre IEPS TotalIEPS ISH TotalISH SubTotalIVA "
              "Descuento"));
}

// Every column of the sale lines, with SubtotalIVA recomputed as the price
// without VAT times the quantity, to cents.
QString kardexPCorte(const Dialect& d) {
    // The columns come from the manifest, so one added to the table there reaches the view without
    // a change here.
    QStringList columns;
    // The stored column is left out whatever its case, because the view gives its own SubtotalIVA
    // and SQL names that differ only in case would clash.
    for (const Column& c : Manifest::get().require(u"tbl_app_kardex").columns)
        if (c.name.compare(QLatin1String("SubTotalIVA"), Qt::CaseInsensitive) != 0) columns << c.name;
    // A price of 1.234 and a quantity of 3 give 3.702, shown as 3.70. Both texts are put in by a
    // single arg() call, so neither is searched for place markers again.
    return QStringLiteral("SELECT %1 AS SubtotalIVA, %2 FROM tbl_app_kardex A")
        .arg(d.round(QStringLiteral("A.PrecioSIVA * A.Cantidad"), 2), prefixed(columns));
}

QString saldosConCosto() {
    // The cost is summed in a subquery per note, so a note with several lines remains one row. SUM
    // over no lines is null, which COALESCE turns into 0.
    return QStringLiteral(
        "SELECT A.Fecha, A.Cliente, A.Total, A.TotalIVA, A.TotalIEPS, A.SubTotal, A.Tipo, A.Credito, "
        "COALESCE((SELECT SUM(K.Costo) FROM tbl_app_kardex K WHERE K.Saldo = A.Id), 0) AS CostoNota "
        "FROM tbl_app_saldos A");
}

// One entry describes one SELECT of the stock view. quantity and type are SQL expressions over
// alias A, the type already quoted or concatenated, while product and name are bare column names
// that get their prefix later.
struct Movement {
    const char* table;
    const char* product;
    const char* name;
    QString quantity;
    QString type;
    // A condition without the word WHERE, or an empty string for none. It must not be null, since
    // its first character is read.
    const char* filter;
};

// Every stock movement line with its signed quantity.
QString kardexProducto(const Dialect& d) {
    // The text goes between single quotes as it is, so it must not contain one. It is read as
    // UTF-8 because several labels have accented letters.
    auto text = [](const char* s) { return QStringLiteral("'%1'").arg(QString::fromUtf8(s)); };
    const QString plus = QStringLiteral("A.Cantidad"), minus = QStringLiteral("-A.Cantidad");
    // A sale of 5 with 2 still pending gives 2 - 5 = -3. A row of 4 in the cancelled sales gives
    // -4, and a row of 4 in the matching Inv table gives +4, so the two balance. Warehouse
    // transfers are read twice from one table, once as leaving 'Principal' and once as arriving
    // there; a transfer between two other warehouses meets neither condition and is not listed.
    const QList<Movement> movements = {
        // A sale line leaves stock only with what was delivered; an unset
        // pending quantity means nothing is pending.
        {"tbl_app_kardex", "Codigo", "Nombre", "(COALESCE(A.PendientesEntrega, 0) - A.Cantidad)", text("Venta"), ""},
        {"tbl_app_kardexapartados", "Codigo", "Nombre", minus, text("Apartado"), ""},
        {"tbl_app_kardexApartadosCancelados", "Codigo", "Nombre", minus, text("APARTADO"), ""},
        {"tbl_app_KardexApartadosCanceladosInv", "Codigo", "Nombre", plus, text("REINTEGRACIÓN APARTADO CANCELADO"),
         ""},
        {"tbl_app_kardexcompras", "Codigo", "Nombre", plus, text("Compra"), ""},
        {"tbl_app_kardexComprasCanceladas", "Codigo", "Nombre", plus, text("COMPRA"), ""},
        {"Tbl_app_KArdexComprascanceladasInv", "Codigo", "Nombre", minus, text("REINTEGRACIÓN COMPRA CANCELADA"), ""},
        {"tbl_app_kardextraspasos", "Codigo", "Nombre", minus, text("Traspaso a Sucursal"), ""},
        {"tbl_app_kardexajustes", "Codigo", "Nombre", plus, text("Ajuste"), ""},
        {"tbl_app_kardexcambios", "Codigo", "Nombre", plus, text("Cambio de Mercancía"), ""},
        {"tbl_app_kardexcanceladas", "Codigo", "Nombre", minus, text("VENTA"), ""},
        {"tbl_app_kardexCanceladasInv", "Codigo", "Nombre", plus, text("REINTEGRACIÓN VENTA CANCELADA"), ""},
        {"tbl_app_kardexdevoluciones", "Codigo", "Nombre", minus, text("PRODUCTO DEVUELTO"), ""},
        {"tbl_app_kardexdevolucionesInv", "Codigo", "Nombre", plus, text("REINTEGRACIÓN DEVOLUCIÓN DE PRODUCTO"), ""},
        {"tbl_app_kardextraspasosalmacenes", "Codigo", "Producto", minus,
         d.concat({text("TRASPASO A "), "A.AlmacenDestino"}), "A.AlmacenOrigen = 'Principal'"},
        {"tbl_app_kardextraspasosalmacenes", "Codigo", "Producto", plus,
         d.concat({text("TRASPASO DESDE "), "A.AlmacenOrigen"}), "A.AlmacenDestino = 'Principal'"},
        {"tbl_app_kardexentregamercanciaInv", "IdProd", "Producto", minus, text("Entrega de Mercancía"), ""},
    };
    QStringList selects;
    for (const Movement& m : movements) {
        // Each SELECT yields the same seven columns in the same order, as UNION ALL requires.
        // Tables that call the product or its name otherwise, such as IdProd or Producto, are
        // brought to CodProd and NomProd here.
        QString select = QStringLiteral(
                             "SELECT A.%1 AS CodProd, A.%2 AS NomProd, %3 AS CantidadMov, A.Fecha, "
                             "A.Saldo AS NumMovimiento, %4 AS TipoMovimiento, A.ExAct AS SaldoExistencia, "
                             "%5 AS NomUsuario FROM %6 A")
                             .arg(QLatin1String(m.product), QLatin1String(m.name), m.quantity, ciText(d, m.type),
                                  userName("A.Usuario"), QLatin1String(m.table));
        // The condition can be appended at the end because the SELECT above stops at its table and
        // alias.
        if (*m.filter) select += QStringLiteral(" WHERE ") + QLatin1String(m.filter);
        selects << select;
    }
    return selects.join(QStringLiteral("\nUNION ALL\n"));
}

// Company data for report templates and tickets, from the settings rows.
QString datos() {
    // Each number is the Id of a row in tbl_app_configuracion, and each name becomes a column that
    // templates read, so neither can change alone.
    static const QList<QPair<const char*, int>> fields = {
        {"NombreEmpresa", 2},  {"Direccion1", 3},  {"Direccion2", 4}, {"Contacto1", 5},    {"Contacto2", 6},
        {"Contacto3", 7},      {"Contacto4", 8},   {"Contacto5", 9},  {"RazonSocial", 15}, {"RFC", 16},
        {"Mensaje", 17},       {"Mensaje2", 36},   {"Mensaje3", 37},  {"Mensaje4", 38},    {"Mensaje5", 40},
        {"Logotipo", 11},      {"NumeroInt", 140}, {"Colonia", 141},  {"Localidad", 142},  {"Estado", 143},
        {"CodigoPostal", 144}, {"Municipio", 145}, {"Regimen", 146}};
    QStringList list;
    for (const auto& [name, id] : fields)
        list << QStringLiteral("(SELECT C.Valor FROM tbl_app_configuracion C WHERE C.Id = %1) AS %2")
                    .arg(id)
                    .arg(QLatin1String(name));
    // There is no outer FROM, so the view has exactly one row even when settings are missing; a
    // missing one is a null column.
    return QStringLiteral("SELECT ") + list.join(QStringLiteral(", "));
}

// Stock value per family: each product's whole stock (main plus warehouses)
// at its cost.
QString mercancias(const Dialect& d) {
    // A product costing 10 with 3 in the main stock and 2 and 4 in warehouses adds 10 * (3 + 6) =
    // 90. The warehouses are summed in a subquery because a join would repeat the product's main
    // stock for each of them. Unset costs and stocks count as 0, so one of them cannot make the
    // product drop out of the sum.
    return QStringLiteral("SELECT P.Familia AS familia, %1 AS total FROM tbl_app_productos P GROUP BY P.Familia")
        .arg(d.round(QStringLiteral("SUM(COALESCE(P.Costo, 0) * (COALESCE(P.Existencia, 0) + COALESCE((SELECT "
                                    "SUM(E.Existencia) FROM tbl_app_existencias E WHERE E.Producto = P.Id), 0)))"),
                     2));
}

// A view that reads another belongs after it in this list: creation goes forwards and dropViews
// backwards.
QList<QPair<QString, QString>> definitions(const Dialect& d) {
    return {{"View_App_NotasTodas", notasTodas(d)},
            {"View_App_KardexPCorte", kardexPCorte(d)},
            {"View_App_SaldosConCosto", saldosConCosto()},
            {"view_app_Kardexproducto", kardexProducto(d)},
            {"View_App_Datos", datos()},
            {"view_app_kardextodas", kardexTodas()},
            {"View_App_FacturasTodas", facturasTodas(d)},
            {"View_App_RemisionesTodas", remisionesTodas(d)},
            {"View_App_KardexRemisionestodas", kardexRemisionesTodas()},
            {"View_App_Mercancias", mercancias(d)}};
}

}  // namespace

// No error is caught inside the transaction, so a view that cannot be made stops the whole call
// instead of being skipped.
void createViews(Database& db) {
    db.transaction([&] {
        for (const auto& [name, select] : definitions(db.dialect())) {
            db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(name));
            db.exec(QStringLiteral("CREATE VIEW %1 AS\n%2").arg(name, select));
        }
    });
}

void refreshViews(Database& db) {
    db.transaction([&] {
        for (const auto& [name, select] : definitions(db.dialect())) {
            // Each view gets its own savepoint. PostgreSQL refuses further statements after an
            // error until a rollback, so without one the first failing view would block the rest.
            db.exec(QStringLiteral("SAVEPOINT morva_view"));
            try {
                db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(name));
                db.exec(QStringLiteral("CREATE VIEW %1 AS\n%2").arg(name, select));
                // SQLite checks a view's columns only when it is read.
                db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(name));
            } catch (const DbError&) {
                // This also brings back the view dropped just above, so a failed refresh leaves
                // the earlier definition in place.
                db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT morva_view"));
            }
            // Rolling back to a savepoint does not remove it, so the release is needed on both
            // paths.
            db.exec(QStringLiteral("RELEASE SAVEPOINT morva_view"));
        }
    });
}

void dropViews(Database& db) {
    const QStringList names = viewNames();
    // Last first: a saved query may read an earlier one.
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(*name));
}

// The SQLite dialect only serves to call definitions(); the names are literals that do not depend
// on the engine, and just the first of each pair is kept.
QStringList viewNames() {
    QStringList names;
    for (const auto& definition : definitions(Dialect(Engine::SQLite))) names << definition.first;
    return names;
}

}  // namespace morva::db
