#pragma once

#include <QString>

// The messages of accounts payable and its payment cancellation.
namespace morva::goods::payable_texts {

inline const QString kMayorAlSaldo = QStringLiteral("La cantidad es mayor al saldo del documento, gracias");
// "¿Realizar pago del documento: <Documento> del proveedor: <nombre> por la cantidad de: <money>?"
inline const QString kRealizarPago = QStringLiteral(
    "¿Realizar pago del documento: %1 del proveedor: %2 por la cantidad de: %3?");
inline const QString kCancelarPago = QStringLiteral("Cancelar el Pago?");
// Ours: an empty amount box.
inline const QString kTecleaCantidad = QStringLiteral("Por favor teclea la cantidad a pagar, gracias!");
// Ours: a payment of zero or less.
inline const QString kCantidadMayorACero = QStringLiteral("La cantidad a pagar debe ser mayor a cero, gracias!");
// Ours: the balance changed at another station between showing and paying.
inline const QString kSaldoCambio = QStringLiteral(
    "El saldo del documento cambió en otro equipo, no se registró el pago; por favor verifícalo, gracias!");
// Ours: a failure while paying or cancelling; nothing was changed.
inline const QString kErrorPago = QStringLiteral(
    "No se pudo registrar el movimiento, no se guardó ningún cambio. Error: %1");

}  // namespace morva::goods::payable_texts
