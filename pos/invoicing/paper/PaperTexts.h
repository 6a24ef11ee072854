#pragma once

// Texts of the paper invoices that the user sees.
namespace morva::invoicing::texts {

inline constexpr const char* kNoInvoiceNumber = "Por favor selecciona un numero de factura gracias";
inline constexpr const char* kInvoiceNumberExists =
    "El número de factura ya existe, por favor selecciona una diferente. Gracias!";
inline constexpr const char* kNoNotesChosen =
    "No has seleccionado las notas a facturar, por favor selecciona las notas y presiona el boton \"Agregar a notas "
    "a facturar\", Gracias!";

}  // namespace morva::invoicing::texts
