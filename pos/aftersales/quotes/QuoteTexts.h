#pragma once

#include <QString>
#include <QStringList>

// The messages and fixed texts of the quotation screens.
namespace morva::aftersales::quote_text {

inline const QString kCarritoVacio = QStringLiteral("No hay productos seleccionados en la pantalla de ventas, gracias");
inline const QString kNombreVacio = QStringLiteral("Por favor introduce un nombre, gracias");
inline const QString kReemplazar = QStringLiteral("Ya existe la cotización, deseas reemplazarla?");
inline const QString kGuardada = QStringLiteral("La cotización ha sido guardada, gracias");
inline const QString kSelecciona = QStringLiteral("Por favor selecciona una cotización de la lista, gracias");
inline const QString kPendientes = QStringLiteral(
    "Hay productos pendientes en la pantalla de ventas, por favor retiralos antes de abrir una cotización, gracias");
inline const QString kBorrarPrefijo = QStringLiteral("Estas seguro(a) de querer borrar la cotización: ");
inline const QString kBorrarComentario = QStringLiteral("Estas seguro de querer boirrar el comentario seleccionado?");
inline const QString kSinCliente = QStringLiteral("Sin Cliente");
// Ours: a store error while saving, reopening or deleting.
inline const QString kErrorGuardar = QStringLiteral("No se pudo guardar la cotización, intentalo de nuevo, gracias");
// Ours: a line or the total with more digits than a column holds; nothing is saved.
inline const QString kFueraDeLimite = QStringLiteral(
    "La cotización tiene una cantidad o un importe que excede el máximo que se puede guardar, por favor corrígelo, "
    "gracias");
inline const QString kErrorBase = QStringLiteral(
    "Error al leer o escribir las cotizaciones, intentalo de nuevo, gracias");

inline const QStringList kEstados = {QStringLiteral("Activa"), QStringLiteral("Postergada"), QStringLiteral("Aceptada"),
                                     QStringLiteral("Cancelada")};

}  // namespace morva::aftersales::quote_text
