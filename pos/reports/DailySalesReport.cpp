/*
 * Builds the sales report in one of three forms. The two VAT breakdowns each add a single
 * statement over the sale lines and return early. The general report groups the lines by product
 * and the notes by day, and hands each result to a callback that derives several data sets from it
 * in memory. The helpers above the request method supply the shared SQL conditions and do that
 * splitting, partly by column position, so the select lists and the code that reads them must
 * change together.
 */
#include "pos/reports/DailySalesReport.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

namespace morva::reports {

namespace {

// The user and warehouse conditions on the rows of `alias`, with their values.
QString filters(const VentasOptions& o, const QString& alias, bool withWarehouse, QVariantMap& params) {
    // Each condition starts with AND, so the result can only follow an existing WHERE clause. The
    // matching value goes into params in the same step, which keeps the placeholders and the bound
    // values in agreement. With no user and no warehouse chosen, the result is empty and params is
    // unchanged.
    QString sql;
    if (o.usuario != 0) {
        sql += QStringLiteral(" AND %1.Usuario = :usuario").arg(alias);
        params.insert(QStringLiteral("usuario"), o.usuario);
    }
    // The test is against kTodos and not against 0, because 0 is a real warehouse, the main stock.
    if (withWarehouse && o.almacen != VentasOptions::kTodos) {
        sql += QStringLiteral(" AND %1.Almacen = :almacen").arg(alias);
        params.insert(QStringLiteral("almacen"), o.almacen);
    }
    return sql;
}

// The sale rows of `table` (alias A) in the range.
QString sales(const db::Dialect& dialect, const QString& table) {
    // The text from the dialect is followed directly by AND, so it has to end inside a WHERE
    // clause. Callers can add further AND conditions or a GROUP BY after it.
    return QStringLiteral(" FROM ") +
           dialect.datedRows(table, QStringLiteral("A"), QStringLiteral("Fecha"), QStringLiteral(":fecha1"),
                             QStringLiteral(":fecha2")) +
           QStringLiteral(" AND A.Tipo = 'Venta'");
}

// The columns of the sales of each product, as the statement of the lines gives them.
enum ProductSales { kCodigo, kSubtotal, kCantidad, kProducto, kFamilia, kNombreFamilia };

// "Ventas x Familia": the products' sales added up by family, largest first;
// products without a family and codes without a product make one row.
report::DataSet salesByFamily(const report::DataSet& products) {
    // The total stays null until a subtotal that is not null arrives, so a family without amounts
    // can be told from one whose sales add up to 0.
    struct Family {
        QVariant nombre;
        QVariant total;
    };
    // Families are kept in order of first appearance, and byId maps a family id to its position
    // here, with nullopt standing for a null id. Subtotals of 100 for family 3, 40 without family
    // and 50 for family 3 leave 150 at position 0 and 40 at position 1.
    std::vector<Family> families;
    std::map<std::optional<qlonglong>, std::size_t> byId;
    for (int row = 0; row < products.rowCount(); ++row) {
        const QVariant& id = products.value(row, kFamilia);
        // families.size() is the position a new family would get. For a known id try_emplace
        // changes nothing and returns the stored position; for a new one the push_back below must
        // follow, or the stored position would point past the end.
        const auto [at, added] = byId.try_emplace(id.isNull() ? std::nullopt : std::optional(id.toLongLong()),
                                                  families.size());
        if (added) families.push_back({products.value(row, kNombreFamilia), {}});
        const QVariant& subtotal = products.value(row, kSubtotal);
        // Taken after the push_back, which may move the elements and would leave an earlier
        // reference dangling. A total not yet set counts as 0 in the addition.
        QVariant& total = families[at->second].total;
        if (!subtotal.isNull()) total = total.toDouble() + subtotal.toDouble();
    }
    // A stable sort leaves families of equal rank in the order in which they first appeared, so
    // the output does not vary between runs.
    std::stable_sort(families.begin(), families.end(),
                     [](const Family& a, const Family& b) { return ranksBefore(a.total, b.total); });
    report::DataSet byFamily({QStringLiteral("nombre"), QStringLiteral("total")});
    for (Family& family : families) byFamily.addRow({family.nombre, family.total});
    return byFamily;
}

// "Top 20": the 20 products sold in the largest quantity; the rows come by
// code, so equal quantities stay in code order.
report::DataSet bestSellers(const report::DataSet& products) {
    // Row numbers are sorted instead of rows, so the data set itself stays as it is and can be
    // shared with salesByFamily.
    std::vector<int> order(static_cast<std::size_t>(products.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ranksBefore(products.value(a, kCantidad), products.value(b, kCantidad));
    });
    // The smaller of the two sizes is needed because resize would also grow the vector: with 12
    // products it would add eight zeros and list the first row again eight times.
    order.resize(std::min<std::size_t>(order.size(), 20));
    report::DataSet top(
        {QStringLiteral("codigo"), QStringLiteral("producto"), QStringLiteral("total"), QStringLiteral("Fam")});
    for (int row : order)
        top.addRow({products.value(row, kCodigo), products.value(row, kProducto), products.value(row, kCantidad),
                    products.value(row, kFamilia)});
    return top;
}

// The number of sales of each day, dated "dd/mm/yyyy", from the sales per day.
report::DataSet salesCountPerDay(const report::DataSet& days) {
    // Columns are looked up by name here, so these names must match the aliases in the statement
    // of the notes per day.
    const int dia = days.fieldIndex(QStringLiteral("dia"));
    const int mes = days.fieldIndex(QStringLiteral("mes"));
    const int ano = days.fieldIndex(QStringLiteral("ano"));
    const int count = days.fieldIndex(QStringLiteral("numeroclientes"));
    report::DataSet perDay({QStringLiteral("compras"), QStringLiteral("fecha2")});
    for (int row = 0; row < days.rowCount(); ++row) {
        // The statement delivers the day in three numbers. Year 2024, month 1 and day 5 become
        // 05/01/2024.
        const QDate day(days.value(row, ano).toInt(), days.value(row, mes).toInt(), days.value(row, dia).toInt());
        perDay.addRow({days.value(row, count), day.toString(QStringLiteral("dd/MM/yyyy"))});
    }
    return perDay;
}

// Column `column` of the rows, with the marketing medium, as "totalventas".
report::DataSet perMedium(const report::DataSet& rows, int column) {
    // Column 0 must hold the medium. Both marketing data sets use the same two field names and
    // differ only in the column copied into totalventas.
    report::DataSet medium({QStringLiteral("mercadotecnia"), QStringLiteral("totalventas")});
    for (int row = 0; row < rows.rowCount(); ++row) medium.addRow({rows.value(row, 0), rows.value(row, column)});
    return medium;
}

}  // namespace

ReportRequest VentasOptions::request(const db::Dialect& dialect) const {
    ReportRequest r;
    const QString dia = dialect.datePart(db::DatePart::Day, QStringLiteral("A.Fecha"));
    const QString mes = dialect.datePart(db::DatePart::Month, QStringLiteral("A.Fecha"));
    const QString ano = dialect.datePart(db::DatePart::Year, QStringLiteral("A.Fecha"));
    // Used by the two breakdowns only; the general report takes its rows from sales().
    const QString lines = QStringLiteral(" WHERE A.Tipo = 'Venta' AND A.Fecha BETWEEN :fecha1 AND :fecha2");
    // Gives one row for each day and VAT rate. The date expressions are repeated in GROUP BY and
    // are sorted year first, so that a range across two years stays in date order. The warehouse
    // is left out of the filters, and the exclusion flags have no effect in this form.
    if (choice == Choice::DesgloseIva) {
        r.templateName = QStringLiteral("DesgloseIVA");
        QVariantMap params = range.params();
        r.add(QStringLiteral("DSDesglose"),
              QStringLiteral(
                  "SELECT %1 AS dia, %2 AS mes, %3 AS ano, A.Iva AS IVA, SUM(A.PrecioSIVA * A.Cantidad) AS venta,"
                  " SUM(A.TotalIVA) AS totaldesiva FROM tbl_app_kardex A")
                      .arg(dia, mes, ano) +
                  lines + filters(*this, QStringLiteral("A"), false, params) +
                  QStringLiteral(" GROUP BY A.Iva, %1, %2, %3 ORDER BY %3, %2, %1, A.Iva").arg(dia, mes, ano),
              params);
        r.variables.insert(QStringLiteral("usuario"), usuarioTexto);
        return r;
    }
    // Groups by code and name, so a product sold under two names has two rows. As above, only the
    // user narrows the range. The average price is taken per line and is not weighted by quantity.
    if (choice == Choice::DesgloseIvaPorProducto) {
        r.templateName = QStringLiteral("DesgloseIVAPorProducto");
        QVariantMap params = range.params();
        r.add(QStringLiteral("DSIVAPorP"),
              QStringLiteral("SELECT A.Codigo AS Codigo, A.Nombre AS Producto, AVG(A.Precio) AS PrecioPromedio,"
                             " SUM(A.Cantidad) AS CantidadTotal, SUM(A.Cantidad * A.PrecioSIVA) AS SumaSubtotal,"
                             " SUM(A.TotalIVA) AS SumaIVA, SUM(A.TotalIEPS) AS SumaIEPS, SUM(A.Subtotal) AS SumaImporte"
                             " FROM tbl_app_kardex A") +
                  lines + filters(*this, QStringLiteral("A"), false, params) +
                  QStringLiteral(" GROUP BY A.Codigo, A.Nombre ORDER BY A.Nombre, A.Codigo"),
              params);
        r.variables.insert(QStringLiteral("usuario"), usuarioTexto);
        return r;
    }

    r.templateName = QStringLiteral("Ventas");
    // Each table is read once: the lines grouped by product feed the
    // families and the best sellers, the notes grouped by day feed both
    // counts of sales per day.
    const QString saleLines = sales(dialect, QStringLiteral("tbl_app_kardex"));
    // The notes carry the payment amounts and the number of sales, which the product lines could
    // not give without counting a note once per line.
    const QString saleNotes = sales(dialect, QStringLiteral("tbl_app_saldos"));
    QVariantMap lineParams = range.params();
    // This call also puts the user and the warehouse into lineParams, so it has to come before
    // lineParams is passed on.
    const QString lineFilters = filters(*this, QStringLiteral("A"), true, lineParams);
    // An excluded part still gets its data set, with the usual field names and a single row of
    // blank text and zeros.
    if (excluirFamilias)
        r.add(QStringLiteral("FDVentas"), QStringLiteral("SELECT '' AS nombre, CAST(0.00 AS DECIMAL(9,2)) AS total"));
    if (excluirTop20)
        r.add(QStringLiteral("FDTop20"), QStringLiteral("SELECT 0 AS codigo, '' AS producto,"
                                                        " CAST(0.00 AS DECIMAL(9,2)) AS total, 0 AS Fam"));
    // Runs if at least one of the two parts is wanted, and the callback then fills only those, so
    // a name set to the placeholder row above is not set again. The select list must keep the
    // order of ProductSales; two of its columns are both called Nombre, which is why they are read
    // by position. The left joins keep codes that have no product or family.
    if (!excluirFamilias || !excluirTop20)
        r.addSplit(
            QStringLiteral("SELECT S.codigo, S.subtotal, S.cantidad, P.Nombre, P.Familia, F.Nombre FROM ("
                           "SELECT A.Codigo AS codigo, SUM(A.Subtotal) AS subtotal, SUM(A.Cantidad) AS cantidad") +
                saleLines + lineFilters +
                QStringLiteral(" GROUP BY A.Codigo) S LEFT JOIN tbl_app_productos P ON P.Id = S.codigo"
                               " LEFT JOIN tbl_app_familias F ON F.Id = P.Familia ORDER BY S.codigo"),
            lineParams,
            [families = !excluirFamilias, top = !excluirTop20](const report::DataSet& products,
                                                               report::ReportData& into) {
                if (families) into.setDataSet(QStringLiteral("FDVentas"), salesByFamily(products));
                if (top) into.setDataSet(QStringLiteral("FDTop20"), bestSellers(products));
            });

    QVariantMap noteParams = range.params();
    const QString noteFilters = filters(*this, QStringLiteral("A"), true, noteParams);
    const QString day = dialect.day(QStringLiteral("A.Fecha"));
    // The inner query makes one row per day, and the outer one splits that day into three numbers.
    // The day expression must be the same in the inner select list and in GROUP BY, so both come
    // from the same variable.
    r.addSplit(
        QStringLiteral("SELECT %1 AS dia, %2 AS mes, %3 AS ano, D.venta AS venta, D.numeroclientes AS numeroclientes,"
                       " D.TotTarjeta AS TotTarjeta, D.TotCheque AS TotCheque, D.TotEfectivo AS TotEfectivo,"
                       " D.TotDolares AS TotDolares, D.TotSubTotal AS TotSubTotal, D.TotIVA AS TotIVA,"
                       " D.TotIEPS AS TotIEPS, D.TotISH AS TotISH, D.TotMonedero AS TotMonedero FROM ("
                       "SELECT %4 AS fecha, SUM(A.Total) AS venta, COUNT(A.Id) AS numeroclientes,"
                       " SUM(A.Tarjeta) AS TotTarjeta, SUM(A.Cheque) AS TotCheque,"
                       " SUM(A.EfectivoPagado) AS TotEfectivo, SUM(A.Dolares) AS TotDolares,"
                       " SUM(A.SubTotal) AS TotSubTotal, SUM(A.TotalIVA) AS TotIVA, SUM(A.TotalIEPS) AS TotIEPS,"
                       " SUM(A.TotalISH) AS TotISH, SUM(A.Monedero) AS TotMonedero")
                .arg(dialect.datePart(db::DatePart::Day, QStringLiteral("D.fecha")),
                     dialect.datePart(db::DatePart::Month, QStringLiteral("D.fecha")),
                     dialect.datePart(db::DatePart::Year, QStringLiteral("D.fecha")), day) +
            saleNotes + noteFilters + QStringLiteral(" GROUP BY %1) D ORDER BY D.fecha").arg(day),
        noteParams, [](report::DataSet days, report::ReportData& into) {
            // Must run before the next line, which moves the rows out of days.
            into.setDataSet(QStringLiteral("FDPromedioClientes"), salesCountPerDay(days));
            into.setDataSet(QStringLiteral("FDVVentasDia"), std::move(days));
        });
    // The average is over the notes of the whole range, not over days: 100 and 200 on one day and
    // 600 on the next give 300, while averaging the daily averages would give 375.
    r.add(QStringLiteral("FDPromedioCliente"),
          QStringLiteral("SELECT AVG(A.Total) AS promedio") + saleNotes + noteFilters, noteParams);

    // Excluded marketing keeps its columns and gives no rows.
    QVariantMap marketing = range.params();
    // With 0 the condition 1 = :incluir is false for every row, and a grouped query over no rows
    // returns none.
    marketing.insert(QStringLiteral("incluir"), excluirMercadotecnia ? 0 : 1);
    r.addSplit(QStringLiteral("SELECT A.Mercadotecnia, COUNT(A.Id), SUM(A.Total)") + saleNotes +
                   QStringLiteral(" AND A.Mercadotecnia IS NOT NULL AND 1 = :incluir GROUP BY A.Mercadotecnia"
                                  " ORDER BY A.Mercadotecnia"),
               marketing, [](const report::DataSet& media, report::ReportData& into) {
                   // Column 1 is the number of notes and column 2 the sum of their totals, in the
                   // order of the select list above.
                   into.setDataSet(QStringLiteral("FDMercadotecnia"), perMedium(media, 1));
                   into.setDataSet(QStringLiteral("FDMercadotecniaxcantidad"), perMedium(media, 2));
               });
    return r;
}

}  // namespace morva::reports
