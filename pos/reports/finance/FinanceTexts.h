/*
 * Holds the Spanish questions, refusals and notices of the finance screens in one place. Fixed
 * texts are constants; the two that name a record are functions, since their text depends on the
 * row chosen.
 */
#pragma once

#include <QString>

// Messages of the finance screens.
namespace morva::reports::texts {

// inline gives the whole program one object per text, however many sources include this header;
// without it, each of them would hold its own copy.
inline const QString kBorrarCategoria = QStringLiteral("¿Estas seguro de querer borrar la categoría?");
inline const QString kEliminarMovimiento = QStringLiteral("¿En verdad quieres eliminar el movimiento?");
inline const QString kEliminarCuenta = QStringLiteral("¿En verdad quieres eliminar la cuenta?");
inline const QString kCuentaInexistente = QStringLiteral(
    "No se puede modificar un movimiento de una cuenta que ya no existe gracias");
inline const QString kEliminarCheque = QStringLiteral("Estas seguro de querer eliminar el cheque?");
inline const QString kFaltanDatosCheque = QStringLiteral("Faltan datos importantes! Gracias!");
inline const QString kFaltanDatos = QStringLiteral("Faltan datos importantes, gracias");
// Asked by TFrmFinanzas before it removes a liability movement; kEliminarMovimiento is a separate
// text, so rewording one leaves the other.
inline const QString kBorrarMovimientoPasivo = QStringLiteral("¿Estas seguro de querer borrar el movimiento?");
inline const QString kTipoCambioActualizado = QStringLiteral("Tipo de Cambio Actualizado");
inline const QString kBorrarPlazo = QStringLiteral("Estas seguro de querer borrar este plazo?");
inline QString borrarActivo(const QString& nombre) {
    return QStringLiteral("¿Borrar el activo: ") + nombre + QLatin1Char('?');
}
// The name goes in unchanged between the fixed parts: "Renta" gives "¿Borrar el pasivo: Renta?".
inline QString borrarPasivo(const QString& nombre) {
    return QStringLiteral("¿Borrar el pasivo: ") + nombre + QLatin1Char('?');
}

// Refusals of what the entry dialogs used to store incomplete.
inline const QString kEligeCategoria = QStringLiteral("Por favor selecciona una categoría, gracias!");
inline const QString kEligeCuenta = QStringLiteral("Por favor selecciona una cuenta, gracias!");
inline const QString kEligePasivo = QStringLiteral("Por favor selecciona un pasivo, gracias!");
inline const QString kCantidadInvalida = QStringLiteral("Por favor escribe una cantidad válida, gracias!");
inline const QString kTipoCambioInvalido = QStringLiteral(
    "El tipo de cambio debe ser un número mayor que cero, gracias!");

}  // namespace morva::reports::texts
