/*
 * Turns the options of the stock reports into requests: one SELECT each, its bound values and the
 * template that lays it out. The stock and restock reports assemble their statement from pieces,
 * because column names, joins and sort keys cannot be bound, while ids, dates and the warehouse go
 * in as named parameters. The three date-range reports use fixed statements between fecha1 and
 * fecha2. Nothing is read from the database until the request is fetched.
 */
#include "pos/reports/StockReports.h"

#include "common/Decimal.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// The columns of a product that the per-warehouse listings show.
const QString kProductColumns = QStringLiteral(
    "a.Id, a.Nombre, a.Descripcion, a.Costo, a.Precio1, a.Precio2, a.Precio3, a.Precio4, a.Precio5, a.Proveedor,"
    " a.CodigodeBarras, a.Familia, a.Minimo, a.Maximo, a.Fraccional, a.Categoria, a.TipoProducto, a.Unidad,"
    " a.TiempoResurtido, a.Grabable, a.CodigoProveedor, a.ComisionTipo, a.ComisionCant, a.Sellado, a.Pesado,"
    " a.Monedero, a.MonederoTipo, a.UnidadesPaquete, a.Caducidad, a.DatosExtras, a.Ganancia, a.IEPS,"
    " a.PrecioManual, a.Inactivo, a.ISH, a.Marca");

// The family's columns under names of their own, so none hides a product column.
const QString kFamilyColumns = QStringLiteral(
    ", b.Nombre AS NomFamilia, b.Porcentaje, b.PorcentajeMonedero, b.MostrarVenGra, b.Id AS famnom");
const QString kSupplierColumns = QStringLiteral(", b.Nombre AS provnom");

// The stock of one product in one warehouse, used both as a column and as a condition. It is NULL
// when the warehouse has no row for the product, and the filters below rely on that.
const QString kWarehouseStock = QStringLiteral(
    "(SELECT e.Existencia FROM tbl_app_existencias e WHERE e.Almacen = :almacen AND e.Producto = a.Id)");

}  // namespace

ReportRequest InventariosOptions::request(const db::Dialect& dialect) const {
    QVariantMap params;
    // boundIds also puts the ids into `params`, so it has to run before r.add copies the map.
    const QString families = boundIds(QStringLiteral("familia"), familias, params);
    // The factor is a number we compute, written into the text as the stock queries always did.
    const QString factor = QString::fromStdString(plainText(1 + iva / 100));
    // The tax is taken out only where Grabable is true: with iva at 16 the factor is 1.16, so a
    // Costo of 116 gives a SinIVA of 100. Other products show their Costo unchanged.
    const QString sinIva = dialect.iif(QStringLiteral("a.Grabable = %1").arg(dialect.boolean(true)),
                                       QStringLiteral("a.Costo / %1").arg(factor), QStringLiteral("a.Costo")) +
                           QStringLiteral(" AS SinIVA");
    QString columns;
    QString join;
    QStringList where{QStringLiteral("a.Inactivo = %1").arg(dialect.boolean(false)),
                      QStringLiteral("a.TipoProducto <> 3"), QStringLiteral("a.Familia IN (%1)").arg(families)};
    // Both joins name their table b, so ORDER BY b.Nombre serves either grouping.
    if (porProveedor) join = QStringLiteral("LEFT JOIN tbl_app_proveedores b ON b.Id = a.Proveedor");
    else join = QStringLiteral("LEFT JOIN tbl_app_familias b ON b.Id = a.Familia");
    if (almacen == 0) {
        columns = QStringLiteral("a.*") + (porProveedor ? kSupplierColumns : kFamilyColumns);
        // By family, "no zeros" alone keeps negative stocks; by supplier both options keep positive stocks only.
        if (sinNegativos || (sinCeros && porProveedor)) where << QStringLiteral("a.Existencia > 0");
        else if (sinCeros) where << QStringLiteral("a.Existencia <> 0");
    } else {
        params.insert(QStringLiteral("almacen"), almacen);
        // kProductColumns leaves out Existencia, so that name carries the chosen warehouse's stock
        // and not the figure in the product's own row.
        columns = kProductColumns + (porProveedor ? kSupplierColumns : kFamilyColumns) +
                  QStringLiteral(", %1 AS Existencia").arg(kWarehouseStock);
        // By supplier a warehouse lists only the products that have a stock row there.
        if (porProveedor) where << QStringLiteral("%1 IS NOT NULL").arg(kWarehouseStock);
        // A comparison with NULL is not true, so this also drops products without a stock row. By
        // family, with neither option set, they stay in the list with an empty Existencia.
        if (sinCeros || sinNegativos) where << QStringLiteral("%1 > 0").arg(kWarehouseStock);
    }
    ReportRequest r;
    r.templateName = porProveedor ? QStringLiteral("ExistenciasXProveedor") : QStringLiteral("Inventarios");
    r.add(porProveedor ? QStringLiteral("DSXProveedor") : QStringLiteral("FDInventarios"),
          QStringLiteral("SELECT %1, %2 FROM tbl_app_productos a %3 WHERE %4 ORDER BY b.Nombre, %5")
              .arg(columns, sinIva, join, where.join(QStringLiteral(" AND ")),
                   ordenNombre ? QStringLiteral("a.Nombre") : QStringLiteral("a.Id")),
          params);
    return r;
}

ReportRequest ResurtidoOptions::request(const db::Dialect& dialect) const {
    QVariantMap params;
    const QString chosen = boundIds(QStringLiteral("id"), ids, params);
    QString sales;
    if (estadisticas) {
        // Each period gets its own parameter and column: 7 days gives :desde7 and Ventas7d. A
        // product without movements in the period gets NULL, since SUM over no rows is not 0.
        for (int days : {7, 30, 90}) {
            const QString since = QStringLiteral("desde%1").arg(days);
            params.insert(since, db::sqlDateTime(now.addDays(-days)));
            sales += QStringLiteral(
                         ", (SELECT SUM(Z.Cantidad) FROM tbl_app_kardex Z WHERE Z.Codigo = a.Id"
                         " AND Z.Fecha > :%1) AS Ventas%2d")
                         .arg(since)
                         .arg(days);
        }
    } else {
        // Fixed zeros under the same three names, so the dataset has the same columns with or
        // without the statistics.
        sales = QStringLiteral(
            ", CAST(0.00 AS DECIMAL(9,2)) AS Ventas7d, CAST(0.00 AS DECIMAL(9,2)) AS Ventas30d,"
            " CAST(0.00 AS DECIMAL(9,2)) AS Ventas90d");
    }
    const QString key = porFamilia ? QStringLiteral("Familia") : QStringLiteral("Proveedor");
    ReportRequest r;
    r.templateName = QStringLiteral("Resurtido");
    // With Minimo 5, Maximo 20 and Existencia 3, CompraSug is 17, or 2 under desdeMinimo. Only
    // products at or below Minimo are listed, so desdeMinimo gives no negative suggestion, and
    // gives 0 when the stock is exactly 5.
    r.add(QStringLiteral("FDResurtido"),
          QStringLiteral("SELECT a.*, a.%1 - a.Existencia AS CompraSug, b.Nombre AS nombreprov%2"
                         " FROM tbl_app_productos a LEFT JOIN %3 b ON b.Id = a.%4"
                         " WHERE a.Existencia <= a.Minimo AND a.TipoProducto <> 3 AND a.TipoProducto <> 5"
                         " AND a.Maximo > 0 AND a.Inactivo = %5 AND a.%4 IN (%6) ORDER BY a.%4, %7")
              .arg(desdeMinimo ? QStringLiteral("Minimo") : QStringLiteral("Maximo"), sales,
                   porFamilia ? QStringLiteral("tbl_app_familias") : QStringLiteral("tbl_app_proveedores"), key,
                   dialect.boolean(false), chosen, porFamilia ? QStringLiteral("a.Nombre") : QStringLiteral("a.Id")),
          params);
    return r;
}

// The counted line's columns come after the product's: of two columns of one
// name a dataset keeps the later.
ReportRequest mermasRequest(const DateRange& range) {
    ReportRequest r;
    r.templateName = QStringLiteral("Mermas");
    r.add(QStringLiteral("FDMermas"),
          QStringLiteral("SELECT P.*, K.*, F.Nombre AS NomFamilia FROM tbl_app_kardexinventariofisico K"
                         " LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
                         " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
                         " WHERE K.Fecha BETWEEN :fecha1 AND :fecha2 ORDER BY P.Familia, P.Nombre"),
          range.params());
    return r;
}

ReportRequest caducidadesRequest(const DateRange& range) {
    ReportRequest r;
    r.templateName = QStringLiteral("Caducidades");
    // Both P.* and C.* carry a Caducidad column. C.* comes second so that the dataset keeps the
    // expiry row's value, the one the WHERE clause tests.
    r.add(QStringLiteral("DSCaducidades"),
          QStringLiteral("SELECT P.*, C.*, F.Nombre AS NomFamilia, V.Nombre AS NomProveedor FROM tbl_app_caducidades C"
                         " LEFT JOIN tbl_app_productos P ON P.Id = C.Producto"
                         " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
                         " LEFT JOIN tbl_app_proveedores V ON V.Id = P.Proveedor"
                         " WHERE C.Caducidad BETWEEN :fecha1 AND :fecha2 ORDER BY P.Familia, C.Caducidad"),
          range.params());
    return r;
}

ReportRequest ajustesRequest(const DateRange& range) {
    ReportRequest r;
    r.templateName = QStringLiteral("AjustesPorFecha");
    // Gives one row per code and name, so a product recorded under two names takes two rows.
    // PromedioCosto is a plain average over the lines, not weighted by quantity: 10 units at 2 and
    // 1 unit at 13 average 7.5, while TotalAjustadoDinero is 33. MAX is needed because the family
    // name is not a grouping key.
    r.add(
        QStringLiteral("DSAjustes"),
        QStringLiteral("SELECT MAX(F.Nombre) AS NomFamilia2, K.Codigo, K.Nombre, SUM(K.Cantidad) AS TotalAjustes,"
                       " AVG(K.Costo) AS PromedioCosto, SUM(K.Cantidad * K.Costo) AS TotalAjustadoDinero"
                       " FROM tbl_app_kardexajustes K LEFT JOIN tbl_app_productos P ON P.Id = K.Codigo"
                       " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia"
                       " WHERE K.Fecha BETWEEN :fecha1 AND :fecha2 GROUP BY K.Codigo, K.Nombre ORDER BY MAX(F.Nombre)"),
        range.params());
    // The range again as text for the template; the rows themselves are limited by range.params().
    r.variables.insert(QStringLiteral("Fecha1"),
                       range.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00"));
    r.variables.insert(QStringLiteral("Fecha2"),
                       range.to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59"));
    return r;
}

}  // namespace morva::reports
