#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::reports {

// The sales chart's groups: one point per month or per calendar day.
enum class SalesGrouping { PorMes, PorDia };

// A point of the sales over time: the latest sale of its group and the
// group's summed sales.
struct SalesPoint {
    QDateTime fecha;
    double total = 0;
};

// The sales (notes of type "venta" with a positive total) of the range,
// grouped, in date order. `fecha1`/`fecha2` are the range's first and last
// second as "yyyy-MM-dd HH:mm:ss".
QList<SalesPoint> salesOverTime(db::Database& db, SalesGrouping grouping, const QString& fecha1, const QString& fecha2);

// The notes of every type and total of the range per hour of the day, the
// latest hour first.
struct HourSales {
    int hora = 0;
    double total = 0;
};
QList<HourSales> salesPerHour(db::Database& db, const QString& fecha1, const QString& fecha2);

// One month of the sales-versus-collections chart; a side without rows is
// empty.
struct MonthBars {
    int ano = 0;
    int mes = 0;
    std::optional<double> ventas;
    std::optional<double> cobranza;
};
// Every month with sales or credit payments, in order.
QList<MonthBars> salesVersusCollections(db::Database& db);

// "Ene./2024"; the collections series writes September "Sept.".
QString monthLabel(int mes, int ano, bool cobranza);

}  // namespace morva::reports
