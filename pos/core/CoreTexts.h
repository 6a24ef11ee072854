#pragma once

#include <QString>

namespace morva::core::texts {

inline const QString kBaseInaccesible = QStringLiteral(
    "No ha sido posible accesar la base de datos, por favor checa la configuración de red, gracias");
inline const QString kConfiguracionInaccesible = QStringLiteral(
    "No ha sido posible accesar la base de datos de configuración, por favor checa la configuración de red, "
    "gracias");
inline const QString kUsuarioIncorrecto = QStringLiteral("El usuario es incorrecto, por favor intenta de nuevo");
inline const QString kPasswordIncorrecto =
    QStringLiteral("El password es incorrecto, por favor intentalo de nuevo");
inline const QString kPreguntaSincronizar = QStringLiteral(
    "Se sincronizarán los datos de productos y clientes, lo que significa que se reemplazará toda la "
    "información de dichas tablas en esta empresa con la información de la empresa principal, esta de "
    "acuerdo?");
inline const QString kSincronizacionTerminada =
    QStringLiteral("Listo! Hemos terminado con la sincronización de datos. Gracias!");
inline const QString kErrorPostCompuestos = QStringLiteral(
    "Posible error con la base de datos en el post de productos compuestos 4338, por favor reporta este error a "
    "soporte Morva México, Gracias!");
inline const QString kErrorPostProductos = QStringLiteral(
    "Posible error con la base de datos en el post de productos 4282, por favor reporta este error a soporte Morva "
    "México, Gracias!");
inline const QString kCapturaPassword = QStringLiteral("Por favor captura el password");
inline const QString kPasswordIncorrectoCambio =
    QStringLiteral("El password es incorrecto, por favor intenta de nuevo");
inline const QString kCierraVentanas =
    QStringLiteral("Por favor cierra primero las ventanas que tienes abiertas, gracias");
inline const QString kCorteAbierto =
    QStringLiteral("La ventana de corte de caja ya se encuentra abierta, gracias!");
inline const QString kErrorFatalInicio =
    QStringLiteral("Error fatal al iniciar el sistema, favor de comunicarse a soporte, gracias!");
inline const QString kPantallaNoDisponible = QStringLiteral("Esta pantalla aún no está disponible.");
inline const QString kTituloAplicacion = QStringLiteral("Morva Lorimet 5");

}  // namespace morva::core::texts
