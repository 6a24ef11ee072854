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
inline const QString kTituloAplicacion = QStringLiteral("Morva Lorimet 5");

}  // namespace morva::core::texts
