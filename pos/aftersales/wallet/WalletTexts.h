/*
 * Holds the Spanish messages of the wallet and marketing windows as ready QStrings, so they need
 * no conversion before use.
 */
#pragma once

#include <QString>

// The messages of the e-wallet and marketing settings.
namespace morva::aftersales::wallet_text {

inline const QString kDatosGuardados = QStringLiteral("Datos Guardados!");
// The reset asks three questions in turn, this one, kEnVerdad and kSegunda; a no to any of them
// stops it.
inline const QString kAtencion = QStringLiteral(
    "ATENCION!! ES ALTAMENTE RECOMENDABLE QUE ANTES DE REALIZAR ESTA ACCION RESPALDE SU BASE DE DATOS!!");
inline const QString kEnVerdad = QStringLiteral("En verdad deseas resetear todos los monederos??");
inline const QString kSegunda = QStringLiteral("SEGUNDA CONFIRMACION!! EN VERDAD DESEAS RESETEAR LOS MONEDEROS???");
inline const QString kSinRespaldo = QStringLiteral("Imposible crear archivo de respaldo, proceso detenido");
inline const QString kReseteados = QStringLiteral("Se han reseteado todos los monederos!!!");
inline const QString kBorrarMedio = QStringLiteral("Estas seguro de querer borrar el medio?");
inline const QString kPesosEn = QStringLiteral("Pesos en un total de:");
inline const QString kMonederos = QStringLiteral("Monederos.");
// Ours: a box that is not a whole number, a store error, the reset's wait.
inline const QString kNoEsEntero = QStringLiteral(
    "Las longitudes y la posición deben ser números enteros, por favor corrígelas, gracias");
// Also shown when reading fails, such as loading the media or the wallet totals.
inline const QString kErrorBase = QStringLiteral("Error al guardar los datos, intentalo de nuevo, gracias");
// Shown only once the backup exists, so the failure lies in the deletion; kSinRespaldo covers what
// fails before that.
inline const QString kErrorReset = QStringLiteral(
    "No fue posible resetear los monederos, no se modificó ninguna información");
inline const QString kReseteando = QStringLiteral("Respaldando la base de datos y reseteando los monederos...");

}  // namespace morva::aftersales::wallet_text
