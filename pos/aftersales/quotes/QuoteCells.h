#pragma once

#include <QString>

// The sales grid's cells that quotations and work orders read and write
// (core::SalesScreen::lines()).
namespace morva::aftersales::cell {

inline constexpr int kNumero = 0;
inline constexpr int kCantidad = 1;
inline constexpr int kProducto = 2;
inline constexpr int kCodigo = 5;  // "id/barcode"
inline constexpr int kExistencia = 6;
inline constexpr int kPrecioBase = 7;  // unit price before taxes
inline constexpr int kId = 8;          // product id, "00" without catalogue product
inline constexpr int kDescuento = 10;  // percent

}  // namespace morva::aftersales::cell

namespace morva::aftersales {

// A number of a grid cell ("1,250.50", "$3.00", "" -> 0).
inline double cellNumber(QString text) {
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    return text.trimmed().toDouble();
}

}  // namespace morva::aftersales
