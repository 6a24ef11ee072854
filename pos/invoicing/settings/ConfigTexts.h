/*
 * Holds the Spanish messages that the settings dialog and its storage code show, as UTF-8 literals
 * that both turn into QString with their text() helpers.
 */
#pragma once

// Texts of the invoice settings dialog.
namespace morva::invoicing::texts {

inline constexpr const char* kDatosGuardados = "Datos Guardados";
inline constexpr const char* kNoSettingsForMode = "No hay configuraciones disponibles";
inline constexpr const char* kNotANumber = "El dato \"%1\" no es un número, por favor corrígelo. Gracias!";
inline constexpr const char* kNotAWholeNumber = "El dato \"%1\" no es un número entero, por favor corrígelo. Gracias!";
// The placeholders are filled in order by folioRefusal(): the typed folio, the series, then the
// highest stamped folio.
inline constexpr const char* kFolioBelowStamped =
    "El folio %1 es menor al último folio timbrado de la serie \"%2\" (%3); las facturas se repetirían. Por favor "
    "captura un folio mayor o igual. Gracias!";
inline constexpr const char* kNoInstallationKey =
    "No se pudo abrir la llave de la instalación, por lo que las contraseñas no se pueden guardar. Gracias!";

}  // namespace morva::invoicing::texts
