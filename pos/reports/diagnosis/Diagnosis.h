#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <array>

namespace morva::db {
class Database;
}

namespace morva::reports {

// The business indicators of the diagnosis chart, in their fixed order.
enum class Indicator {
    Mercancias,
    Compras,
    CapitalContable,
    Activos,
    Ventas,
    PromedioVentasDiario,
    PromedioClientesDia,
    PromedioCompraCliente,
    MargenGanancia,
    Ganancia,
    Utilidad,
};
inline constexpr int kIndicators = 11;
using IndicatorValues = std::array<float, kIndicators>;

// The check boxes' captions and the axes' captions (two differ in case).
const QStringList& indicatorBoxCaptions();
const QStringList& indicatorAxisCaptions();

// Every indicator of the interval from `d1` to `d2`. The stock value is
// taken at `d1`, assets, banks and liabilities at the end of `d2`; assets
// bought after `now` are left out.
IndicatorValues diagnosisIndicators(db::Database& db, const QDate& d1, const QDate& d2, const QDateTime& now);

// Straight-line value of an asset after `months` months; an asset without
// a life time is worth its resale price.
double assetValue(double precio, double precioReventa, int tiempoVida, int months);

}  // namespace morva::reports
