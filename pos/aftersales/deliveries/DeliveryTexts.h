/*
 * Keeps the Spanish wording in one place as inline constants, so sources that include it share one
 * QString per text; EntregaMercancia.cpp passes texts such as kConfirmaCancelar straight to the
 * message service.
 */
#pragma once

#include <QString>

// The delivery screens' messages and questions.
namespace morva::aftersales::delivery_text {

inline const QString kMayorDisponible = QStringLiteral("La cantidad capturada es mayor a la disponible!");
inline const QString kSinSeleccion = QStringLiteral("No hay productos seleccionados para entrega!");
inline const QString kConfirmaEntrega = QStringLiteral("Estas seguro de entregar la mercancía?");
inline const QString kConfirmaCancelar = QStringLiteral("Estas seguro de cancelar la entrega?");
inline const QString kConfirmaEliminarLinea = QStringLiteral("Estas seguro de querer eliminar la linea?");

}  // namespace morva::aftersales::delivery_text
