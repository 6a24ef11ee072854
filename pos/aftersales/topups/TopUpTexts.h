#pragma once

// What the top-up screens say.
namespace morva::aftersales::topups::texts {

inline constexpr const char* kTransmitting = "Transmitiendo pago de recargas y servicios, Movimiento No. %1";
inline constexpr const char* kChecking = "Checando pago de recargas y servicios, Movimiento No. %1";
inline constexpr const char* kConnectionFailed =
    "Fallo de conexión. No se pudo hacer la aplicación del movimiento No. %1 por favor revísalo y reinténtalo en el "
    "registro de movimientos, gracias!";
inline constexpr const char* kClerkCodeRefused =
    "No se pudo realizar la transacción: %1, por favor cambia la clave del cajero y reinténtalo en el registro de "
    "movimientos, gracias!";
inline constexpr const char* kRefused =
    "No se pudo realizar la transacción: %1, por favor revísalo y reinténtalo en el registro de movimientos, gracias!";

inline constexpr const char* kCarriersAtStart = "Consultando proveedores de recargas y servicios disponibles con RPM...";
inline constexpr const char* kCarriers = "Consultando proveedores disponibles con RPM...";
inline constexpr const char* kProductsAtStart = "Consultando productos de recargas y servicios disponibles con RPM...";
inline constexpr const char* kProducts = "Consultando productos disponibles con RPM...";
inline constexpr const char* kCatalogueFailed =
    "Problemas al cargar los proveedores y productos de recargas y servicios!, por favor checa la conexión de red.";

inline constexpr const char* kWrongLength = "El %1 no tiene el tamaño correcto, por favor captúralo de nuevo, gracias!";
inline constexpr const char* kBlankAmount = "El monto no puede estar en blanco, gracias!";
inline constexpr const char* kNoMatch = "El %1 no coincide, por favor recaptúralo, gracias!";
inline constexpr const char* kNotANumber = "\"%1\" no es un monto válido, por favor captúralo de nuevo, gracias!";
inline constexpr const char* kBack = "Regresar...";

}  // namespace morva::aftersales::topups::texts
