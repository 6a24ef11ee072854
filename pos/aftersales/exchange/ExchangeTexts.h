#pragma once

#include <QString>

// The messages of the exchange window.
namespace morva::aftersales::exchange_text {

inline const QString kNoExisteProducto = QStringLiteral("No existe el producto");
inline const QString kConfirmaCambio = QStringLiteral("Estas seguro de querer realizar el cambio?");
// Our own: "Agregar" with an unreadable quantity or price (or one whose
// amount no column holds), a failed write.
inline const QString kCantidadPrecio = QStringLiteral(
    "Por favor escribe una cantidad y un precio válidos e inténtalo de nuevo. Gracias!");
inline const QString kErrorGuardar = QStringLiteral(
    "No se pudo guardar el cambio de mercancía, no se realizó ningún cambio. Error: %1");

}  // namespace morva::aftersales::exchange_text
