/*
 * Holds the Spanish wording for errors, confirmations and prompts about remissions and layaways.
 * Each text is an inline constant, so the source files that include this header share one object
 * for it; where a text has numbered place markers, the caller must fill them before showing it.
 */
#pragma once

#include <QString>

// Messages of the documents made from the sales screen.
namespace morva::sales::texts {

inline const QString kDocumentError = QStringLiteral(
    "Error ocurrido en el proceso, por favor, reinicia la ventana de ventas, recaptura la venta y si el "
    "problema persiste, envía a soporte técnico Morva una impresión de pantalla sobre este error, Gracias!");
inline const QString kRemissionSave = QStringLiteral("Estas seguro de querer guardar la nota de remisión?");
inline const QString kRemissionReplace = QStringLiteral("Estas seguro de querer reemplazar la nota de remisión?");
inline const QString kNoLines = QStringLiteral("No hay productos capturados");
inline const QString kRemissionNumberPrompt = QStringLiteral("Por favor captura el Id de la remisión");
inline const QString kRemissionMissing = QStringLiteral("No existe la remisión, por favor revisa tu ticket.");
inline const QString kLayawayNumberPrompt = QStringLiteral("Por favor captura el Id del apartado");
inline const QString kLayawayNumberDefault = QStringLiteral("Id Apartado");
// %1 takes the layaway number and %2 the customer, so both go through QString::arg in that order:
// 15 and Ana end the question with "No: 15 del cliente: Ana?".
inline const QString kLayawayAddConfirm = QStringLiteral(
    "Estas seguro de querer agregar los productos al apartado No: %1 del cliente: %2?");

}  // namespace morva::sales::texts
