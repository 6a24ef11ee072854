/*
 * Runs the grouped queries behind the sales charts. salesOverTime and salesPerHour each turn one
 * query over a bound date range into a list, while salesVersusCollections calls addMonths once per
 * table and merges the results by month in one map. The SQL for year, month, day and hour comes
 * from the database dialect, so the queries are not tied to one engine's date functions.
 */
#include "pos/reports/charts/SalesCharts.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariantMap>

#include "common/MexicanFormat.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// The keys are the names of the :fecha1 and :fecha2 placeholders without their colon.
QVariantMap range(const QString& fecha1, const QString& fecha2) {
    return {{QStringLiteral("fecha1"), fecha1}, {QStringLiteral("fecha2"), fecha2}};
}

// The summed `amount` of `table` per year and month.
void addMonths(db::Database& db, const QString& table, const QString& amount, const QString& where,
               QMap<int, MonthBars>& months, std::optional<double> MonthBars::*side) {
    const db::Dialect& d = db.dialect();
    const QString ano = d.datePart(db::DatePart::Year, QStringLiteral("Fecha"));
    const QString mes = d.datePart(db::DatePart::Month, QStringLiteral("Fecha"));
    // GROUP BY repeats the date expressions, because some engines do not accept a column alias
    // there.
    QSqlQuery rows = db.exec(QStringLiteral("SELECT %1 AS ano, %2 AS mes, SUM(%3) AS ventas FROM %4%5"
                                            " GROUP BY %1, %2")
                                 .arg(ano, mes, amount, table, where));
    while (rows.next()) {
        const int a = rows.value(0).toInt(), m = rows.value(1).toInt();
        // Year * 100 + month sorts by date: December 2023 is 202312 and March 2024 is 202403. A
        // month not yet in the map is created with both sides empty.
        MonthBars& bars = months[a * 100 + m];
        bars.ano = a;
        bars.mes = m;
        // side names the field this call fills, so a second call for the same month adds its half
        // and leaves the first one as it was.
        bars.*side = rows.value(2).toDouble();
    }
}

}  // namespace

QList<SalesPoint> salesOverTime(db::Database& db, SalesGrouping grouping, const QString& fecha1,
                                const QString& fecha2) {
    const db::Dialect& d = db.dialect();
    // The year is grouped along with the month, or January of two different years would fall into
    // one point.
    QStringList groups{d.datePart(db::DatePart::Month, QStringLiteral("Fecha")),
                       d.datePart(db::DatePart::Year, QStringLiteral("Fecha"))};
    if (grouping == SalesGrouping::PorDia) groups.prepend(d.datePart(db::DatePart::Day, QStringLiteral("Fecha")));
    // MAX(Fecha) gives each group a real sale time to plot, and sorting by it puts the points in
    // date order.
    QSqlQuery rows = db.exec(QStringLiteral("SELECT MAX(Fecha) AS fecha1, SUM(Total) AS TotalSuma FROM tbl_app_saldos"
                                            " WHERE Tipo = 'venta' AND Total > 0 AND Fecha BETWEEN :fecha1 AND :fecha2"
                                            " GROUP BY %1 ORDER BY MAX(Fecha)")
                                 .arg(groups.join(QStringLiteral(", "))),
                             range(fecha1, fecha2));
    QList<SalesPoint> points;
    while (rows.next()) points.append({db::dateTimeOf(rows.value(0)), rows.value(1).toDouble()});
    return points;
}

QList<HourSales> salesPerHour(db::Database& db, const QString& fecha1, const QString& fecha2) {
    const QString hora = db.dialect().datePart(db::DatePart::Hour, QStringLiteral("Fecha"));
    // Hours are added up across all days of the range: notes at 10:15 on one day and 10:50 on the
    // next both count towards hour 10.
    QSqlQuery rows = db.exec(QStringLiteral("SELECT SUM(Total) AS totalfinal, %1 AS Hora FROM tbl_app_saldos"
                                            " WHERE Fecha BETWEEN :fecha1 AND :fecha2 GROUP BY %1 ORDER BY %1 DESC")
                                 .arg(hora),
                             range(fecha1, fecha2));
    QList<HourSales> hours;
    while (rows.next()) hours.append({rows.value(1).toInt(), rows.value(0).toDouble()});
    return hours;
}

// Reads both tables without a date limit. A month found in only one of them keeps the other side
// empty, and values() returns the months by ascending key, so in date order.
QList<MonthBars> salesVersusCollections(db::Database& db) {
    QMap<int, MonthBars> months;
    addMonths(db, QStringLiteral("tbl_app_saldos"), QStringLiteral("Total"), QStringLiteral(" WHERE Tipo = 'Venta'"),
              months, &MonthBars::ventas);
    addMonths(db, QStringLiteral("tbl_app_saldoscredito"), QStringLiteral("Cantidad"), QString(), months,
              &MonthBars::cobranza);
    return months.values();
}

// The series matters for September only: month 9 of 2024 gives "Sept./2024" when cobranza is set,
// and the shared abbreviation otherwise.
QString monthLabel(int mes, int ano, bool cobranza) {
    const QString abbreviation = cobranza && mes == 9 ? QStringLiteral("Sept")
                                                      : QString::fromStdString(mx::monthAbbreviation(mes));
    return abbreviation + QStringLiteral("./") + QString::number(ano);
}

}  // namespace morva::reports
