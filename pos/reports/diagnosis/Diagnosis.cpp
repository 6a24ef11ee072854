/*
 * Computes the figures of the diagnosis chart for one interval from SQL sums. diagnosisIndicators
 * reads balances, assets, sales and finance movements, derives the averages and the margin from
 * them, and stores each result in an array slot given by its Indicator value. Both caption lists
 * follow that same order, so the enum, the lists and the array have to change together. An empty
 * result counts as 0 all the way through, so an interval without data still gives a complete set
 * of values.
 */
#include "pos/reports/diagnosis/Diagnosis.h"

#include <QSqlQuery>
#include <QVariantMap>

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// The latest `saldo` snapshot of every row of `owners` in `history` at or
// before `moment`, summed.
double latestBalances(db::Database& db, const QString& owners, const QString& history, const QString& ownerColumn,
                      const QString& amount, const QString& moment) {
    return db
        .scalar(
            QStringLiteral("SELECT SUM(H.%4) FROM %1 O JOIN %2 H ON H.%3 = O.Id"
                           " WHERE H.Fecha = (SELECT MAX(L.Fecha) FROM %2 L WHERE L.%3 = O.Id AND L.Fecha <= :momento)")
                .arg(owners, history, ownerColumn, amount),
            {{QStringLiteral("momento"), moment}})
        .toDouble();
}

// Months between two dates as month boundaries crossed, as the engines'
// month difference counts them.
int monthBoundaries(const QDate& from, const QDate& to) {
    // The day of the month plays no part: January 31 to February 1 counts 1, January 1 to January
    // 31 counts 0.
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}

}  // namespace

// A caption's position is the numeric value of its Indicator, so the order here is not free.
const QStringList& indicatorBoxCaptions() {
    static const QStringList captions{QStringLiteral("Mercancias"),
                                      QStringLiteral("Compras"),
                                      QStringLiteral("Capital Contable Estimado"),
                                      QStringLiteral("Activos"),
                                      QStringLiteral("Ventas"),
                                      QStringLiteral("Promedio de Ventas Diario"),
                                      QStringLiteral("Promedio de Clientes por dia"),
                                      QStringLiteral("Promedio de Compra por cliente"),
                                      QStringLiteral("Margen de Ganancia"),
                                      QStringLiteral("Ganancia"),
                                      QStringLiteral("Utilidad")};
    return captions;
}

const QStringList& indicatorAxisCaptions() {
    static const QStringList captions = [] {
        QStringList c = indicatorBoxCaptions();
        // Works on a copy, so the check boxes keep their own spelling of these two captions.
        c[int(Indicator::PromedioClientesDia)] = QStringLiteral("Promedio de clientes por dia");
        c[int(Indicator::MargenGanancia)] = QStringLiteral("Margen de ganancia");
        return c;
    }();
    return captions;
}

// With a price of 1200, a resale price of 200 and a life of 10 months, 4 months give 1200 - 1000 /
// 10 * 4 = 800, and 10 months give the resale price.
double assetValue(double precio, double precioReventa, int tiempoVida, int months) {
    // Must come before the division by the life time. A NULL in TiempoVida is read as 0 and ends
    // here too.
    if (tiempoVida == 0) return precioReventa;
    return precio - (precio - precioReventa) / tiempoVida * months;
}

IndicatorValues diagnosisIndicators(db::Database& db, const QDate& d1, const QDate& d2, const QDateTime& now) {
    // BETWEEN includes both bounds, so the first and the last day count in full. The purchase,
    // sales, line and movement queries share these bounds and so cover the same interval.
    const QVariantMap range{{QStringLiteral("fecha1"), db::dayStart(d1)}, {QStringLiteral("fecha2"), db::dayEnd(d2)}};
    const QString end = db::dayEnd(d2);
    const db::Dialect& d = db.dialect();

    const double mercancias = latestBalances(db, QStringLiteral("tbl_app_familias"),
                                             QStringLiteral("tbl_hist_mercancias"), QStringLiteral("Familia"),
                                             QStringLiteral("Total"), db::dayStart(d1));
    const double compras = db.scalar(QStringLiteral("SELECT SUM(Total) FROM tbl_app_saldoscompras"
                                                    " WHERE Tipo = 'Compra' AND Fecha BETWEEN :fecha1 AND :fecha2"),
                                     range)
                               .toDouble();

    double activos = 0;
    QSqlQuery assets = db.exec(QStringLiteral("SELECT Precio, PrecioReVenta, TiempoVida, Fecha FROM tbl_app_activos"
                                              " WHERE Fecha <= :ahora"),
                               {{QStringLiteral("ahora"), db::sqlDateTime(now)}});
    // Each asset is aged to the month of `d2`: one bought on March 20 is 2 months old for an
    // interval ending on May 5.
    while (assets.next())
        activos += assetValue(assets.value(0).toDouble(), assets.value(1).toDouble(), assets.value(2).toInt(),
                              monthBoundaries(db::dateTimeOf(assets.value(3)).date(), d2));
    const double bancos = latestBalances(db, QStringLiteral("tbl_app_cuentasbancos"), QStringLiteral("tbl_hist_bancos"),
                                         QStringLiteral("Cuenta"), QStringLiteral("Saldo"), end);
    const double pasivos = latestBalances(db, QStringLiteral("tbl_app_pasivos"), QStringLiteral("tbl_hist_pasivos"),
                                          QStringLiteral("Pasivo"), QStringLiteral("Saldo"), end);

    // The sales per day that has any.
    const QStringList day{d.datePart(db::DatePart::Year, QStringLiteral("Fecha")),
                          d.datePart(db::DatePart::Month, QStringLiteral("Fecha")),
                          d.datePart(db::DatePart::Day, QStringLiteral("Fecha"))};
    // Year, month and day are all needed in the grouping, or May 5 and June 5 would merge into one
    // day. A day without sales yields no row and so does not lower the daily averages.
    QSqlQuery days = db.exec(QStringLiteral("SELECT SUM(Total), COUNT(*) FROM tbl_app_saldos"
                                            " WHERE Tipo = 'Venta' AND Fecha BETWEEN :fecha1 AND :fecha2 GROUP BY %1")
                                 .arg(day.join(QStringLiteral(", "))),
                             range);
    // `notas` is a double so that notas / dias keeps its fraction: 7 sales on 2 days give 3.5.
    double ventas = 0, notas = 0;
    int dias = 0;
    while (days.next()) {
        ventas += days.value(0).toDouble();
        notas += days.value(1).toDouble();
        ++dias;
    }

    QSqlQuery lines = db.exec(
        QStringLiteral("SELECT SUM(Subtotal), SUM((Precio - Costo) * Cantidad) FROM tbl_app_kardex"
                       " WHERE Tipo = 'Venta' AND Fecha BETWEEN :fecha1 AND :fecha2"),
        range);
    // An aggregate without GROUP BY returns one row even when nothing matches; its NULL sums then
    // read as 0.
    lines.next();
    const double vendido = lines.value(0).toDouble();
    const double ganancia = lines.value(1).toDouble();
    const double movimientos =
        db.scalar(QStringLiteral(
                      "SELECT SUM(Cantidad) FROM tbl_app_movimientosfinanzas WHERE Fecha BETWEEN :fecha1 AND :fecha2"),
                  range)
            .toDouble();

    IndicatorValues v{};
    // Values are computed as doubles and narrowed to float only here, which leaves about seven
    // significant digits. As an example of the ratios set below, 900 in sales from 6 notes on 3
    // days gives 300 a day, 2 customers a day and 150 per customer; a profit of 30 on 120 sold is
    // a margin of 25.
    const auto set = [&v](Indicator which, double value) { v[size_t(which)] = float(value); };
    set(Indicator::Mercancias, mercancias);
    set(Indicator::Compras, compras);
    set(Indicator::CapitalContable, mercancias + activos + bancos - pasivos);
    set(Indicator::Activos, activos);
    set(Indicator::Ventas, ventas);
    set(Indicator::PromedioVentasDiario, dias ? ventas / dias : 0);
    set(Indicator::PromedioClientesDia, dias ? notas / dias : 0);
    set(Indicator::PromedioCompraCliente, notas > 0 ? ventas / notas : 0);
    // No sale lines: no margin rather than a division by zero.
    set(Indicator::MargenGanancia, vendido != 0 ? ganancia * 100 / vendido : 0);
    set(Indicator::Ganancia, ganancia);
    set(Indicator::Utilidad, ventas + movimientos);
    return v;
}

}  // namespace morva::reports
