/*
 * Holds the Spanish wording of the top-up and service payment screens as UTF-8 C strings, with no
 * logic of its own. A %1 is a gap the caller fills with QString::arg after turning the text into a
 * QString with fromUtf8, as TopUpTransmission.cpp does. What goes into the gap differs from text
 * to text: a movement number in some, the provider's own message in others. Being inline
 * constexpr, the constants can be included by several sources without clashing at link time.
 */
#pragma once

// What the top-up screens say.
namespace morva::aftersales::topups::texts {

// %1 is the movement's Id. This text covers a send together with the checks that may follow it;
// kChecking covers a run of checks alone.
inline constexpr const char* kTransmitting = "Transmitiendo pago de recargas y servicios, Movimiento No. %1";
inline constexpr const char* kChecking = "Checando pago de recargas y servicios, Movimiento No. %1";
// Shown when every try failed, so the outcome at the provider is unknown. That is why it sends the
// clerk to the movement log and does not speak of a refusal.
inline constexpr const char* kConnectionFailed =
    "Fallo de conexión. No se pudo hacer la aplicación del movimiento No. %1 por favor revísalo y reinténtalo en el "
    "registro de movimientos, gracias!";
// Here and in kRefused %1 is the provider's ResponseMessage, not the movement number. This text
// goes with the one response code for which the clerk's code has to be changed before a retry.
inline constexpr const char* kClerkCodeRefused =
    "No se pudo realizar la transacción: %1, por favor cambia la clave del cajero y reinténtalo en el registro de "
    "movimientos, gracias!";
inline constexpr const char* kRefused =
    "No se pudo realizar la transacción: %1, por favor revísalo y reinténtalo en el registro de movimientos, gracias!";

inline constexpr const char* kCarriersAtStart =
    "Consultando proveedores de recargas y servicios disponibles con RPM...";
inline constexpr const char* kCarriers = "Consultando proveedores disponibles con RPM...";
inline constexpr const char* kProductsAtStart = "Consultando productos de recargas y servicios disponibles con RPM...";
inline constexpr const char* kProducts = "Consultando productos disponibles con RPM...";
inline constexpr const char* kCatalogueFailed =
    "Problemas al cargar los proveedores y productos de recargas y servicios!, por favor checa la conexión de red.";

// %1 follows the masculine article "El", here and in kNoMatch, so the words put in must be a
// masculine noun for the sentence to read right.
inline constexpr const char* kWrongLength = "El %1 no tiene el tamaño correcto, por favor captúralo de nuevo, gracias!";
inline constexpr const char* kBlankAmount = "El monto no puede estar en blanco, gracias!";
inline constexpr const char* kNoMatch = "El %1 no coincide, por favor recaptúralo, gracias!";
inline constexpr const char* kNotANumber = "\"%1\" no es un monto válido, por favor captúralo de nuevo, gracias!";
inline constexpr const char* kBack = "Regresar...";

}  // namespace morva::aftersales::topups::texts

namespace morva::aftersales::topups::texts {

// Adjacent literals join with nothing between them, so each piece but the last ends in a space;
// drop one and two words run together.
inline constexpr const char* kResponsibility =
    "NOTA IMPORTANTE: El servicio de pago de recargas electrónicas y servicios, son responsabilidad total de Tiempo "
    "Real Movil, y Morva México NO tiene injerencia o responsabilidad alguna en cualquiera de las transacciones "
    "realizadas por medio de la función de Recargas y Servicios, ya que sólo somos el proveedor del medio de captura, "
    "envío y recepción de transacciones.";
inline constexpr const char* kValidating = "Validando Credenciales...";
inline constexpr const char* kCredentialsStored = "Credenciales Válidas y Guardadas";
inline constexpr const char* kCredentialsRemoved =
    "Las credenciales han sido eliminadas y ya no se usará el servicio, gracias!";
inline constexpr const char* kCredentialsInvalid = "Credenciales NO Válidas! No se guardó la información.";
// Kept apart from kCredentialsInvalid: without contact, nothing is known about whether the
// credentials are good.
inline constexpr const char* kUnreachable = "No se pudo contactar al servidor, lo siento!";
inline constexpr const char* kCodeTitle = "Cambio de contraseña";
inline constexpr const char* kOldCode = "Contraseña Anterior:";
inline constexpr const char* kNewCode = "Contraseña Nueva:";
inline constexpr const char* kNewCodeAgain = "Captura de nuevo la contraseña nueva:";
inline constexpr const char* kCodesDiffer = "Las contraseñas no coinciden, intenta de nuevo por favor";
inline constexpr const char* kCodeChanged = "El código ha sido cambiado correctamente";
inline constexpr const char* kCodeNotChanged =
    "El código NO se guardo correctamente, por favor inténtalo de nuevo, gracias!";
inline constexpr const char* kBalances = "Obteniendo Saldos...";
inline constexpr const char* kBalancesFailed =
    "Error al mosmento de obtener los saldos, favor de checar la conexión de red e intentarlo de nuevo, gracias!";
// Names a button by its caption, so a change to that caption has to be made here too.
inline constexpr const char* kPaymentIncomplete =
    "Por favor seleccionar un proveedor del listado superior con los saldos, además el banco y método de pago, si el "
    "listado de estos últimos está en blanco, da click en el botón Obtener Bancos y Métodos de pago, gracias!";
inline constexpr const char* kSendingPayment = "Enviando reporte de pago a RPM...";
inline constexpr const char* kPaymentSent =
    "El pago se reportó correctamente, recuerda que el proveedor tarda un par de horas en confirmar el pago ok. "
    "Gracias!";
inline constexpr const char* kPaymentNotSent =
    "No se pudo enviar el pago! Por favor checa tu conexión de red e inténtalo de nuevo, gracias!";
inline constexpr const char* kNotPaid = "El movimiento no puede reintentarse por que no fue pagado, gracias!";
inline constexpr const char* kExtrasSaved = "Datos Guardados correctamente!";
inline constexpr const char* kExtrasRestored = "Datos Restaurados!";
inline constexpr const char* kProviderError =
    "Error al comunicarse con el proveedor de recargas y servicios, por favor inténtalo de nuevo, gracias!";

}  // namespace morva::aftersales::topups::texts
