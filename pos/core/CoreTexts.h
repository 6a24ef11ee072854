#pragma once

#include <QString>

namespace morva::core::texts {

inline const QString kBaseInaccesible = QStringLiteral(
    "No ha sido posible accesar la base de datos, por favor checa la configuración de red, gracias");
inline const QString kConfiguracionInaccesible = QStringLiteral(
    "No ha sido posible accesar la base de datos de configuración, por favor checa la configuración de red, "
    "gracias");
inline const QString kConfiguracionRegional = QStringLiteral(
    "¡¡¡IMPORTANTE!!! La configuración regional y de idioma de su equipo, no está configurado correctamente y esto "
    "le causará fallas a su Lorimet, por favor repárelo y si tiene dudas, contacte a nuestro departamento de soporte "
    "técnico");
inline const QString kUsuarioIncorrecto = QStringLiteral("El usuario es incorrecto, por favor intenta de nuevo");
inline const QString kPasswordIncorrecto = QStringLiteral("El password es incorrecto, por favor intentalo de nuevo");
inline const QString kPreguntaSincronizar = QStringLiteral(
    "Se sincronizarán los datos de productos y clientes, lo que significa que se reemplazará toda la "
    "información de dichas tablas en esta empresa con la información de la empresa principal, esta de "
    "acuerdo?");
inline const QString kSincronizacionTerminada = QStringLiteral(
    "Listo! Hemos terminado con la sincronización de datos. Gracias!");
inline const QString kErrorPostCompuestos = QStringLiteral(
    "Posible error con la base de datos en el post de productos compuestos 4338, por favor reporta este error a "
    "soporte Morva México, Gracias!");
inline const QString kErrorPostProductos = QStringLiteral(
    "Posible error con la base de datos en el post de productos 4282, por favor reporta este error a soporte Morva "
    "México, Gracias!");
inline const QString kCapturaPassword = QStringLiteral("Por favor captura el password");
inline const QString kPasswordIncorrectoCambio = QStringLiteral(
    "El password es incorrecto, por favor intenta de nuevo");
// Ours: a change of user to an account that still has the password a new database ships with.
inline const QString kPasswordDeFabricaCambio = QStringLiteral(
    "Este usuario aún tiene la contraseña de fábrica; por seguridad inicia sesión con él en la ventana de inicio "
    "para cambiarla, gracias!");
// Ours: the second line under the database messages when the file is damaged.
inline QString archivoDanado(const QString& file) {
    return QStringLiteral("El archivo %1 está dañado o no es una base de datos, gracias!").arg(file);
}
// Ours: a file the program writes (or its folder) cannot be written; the program does not start.
inline QString noSePuedeEscribir(const QString& file) {
    return QStringLiteral(
               "No se puede escribir en %1, por favor revisa sus permisos y vuelve a abrir el programa, "
               "gracias!")
        .arg(file);
}
// Ours: the second line under the database message when a folder of the program cannot be created, with
// its reason.
inline QString carpetaNoCreada(const QString& folder, const QString& reason) {
    return QStringLiteral("No se pudo crear la carpeta %1: %2, gracias!").arg(folder, reason);
}
// Ours: the second line under the database message when a first start could not finish filling the program
// folder, with the reason; the next start finishes it.
inline QString carpetaNoPreparada(const QString& folder, const QString& reason) {
    return QStringLiteral(
               "No se pudo terminar de preparar la carpeta %1: %2; se terminará de preparar al abrir de nuevo el "
               "programa, gracias!")
        .arg(folder, reason);
}
inline const QString kSinPermiso = QStringLiteral("no hay permiso para crearla");
inline const QString kSinPermisoEscribir = QStringLiteral("no hay permiso para escribir en ella");
inline const QString kDiscoSoloLectura = QStringLiteral("el disco es de sólo lectura");
inline const QString kDiscoLleno = QStringLiteral("no hay espacio en el disco");
inline const QString kArchivoConEseNombre = QStringLiteral("ya hay un archivo con ese nombre");
inline const QString kRutaConArchivo = QStringLiteral("en su ruta hay un archivo en lugar de una carpeta");
inline const QString kNombreLargo = QStringLiteral("su nombre es demasiado largo");
inline const QString kSistemaNoPermite = QStringLiteral("el sistema no lo permitió");
inline const QString kCierraVentanas = QStringLiteral(
    "Por favor cierra primero las ventanas que tienes abiertas, gracias");
inline const QString kErrorFatalInicio = QStringLiteral(
    "Error fatal al iniciar el sistema, favor de comunicarse a soporte, gracias!");
inline const QString kPantallaNoDisponible = QStringLiteral("Esta pantalla aún no está disponible.");
inline const QString kPasswordNuevoTitulo = QStringLiteral("Password nuevo");
inline const QString kPasswordNuevoAviso = QStringLiteral(
    "Es la primera vez que entras con el password de fábrica, por seguridad escribe un password nuevo para el "
    "usuario: ");
inline const QString kPasswordNuevoVacio = QStringLiteral(
    "El password nuevo no puede quedar vacío, por favor escríbelo, gracias");
inline const QString kPasswordsDistintos = QStringLiteral(
    "El password nuevo y su confirmación no coinciden, por favor escríbelos de nuevo, gracias");
inline const QString kPasswordDeFabrica = QStringLiteral(
    "El password nuevo debe ser distinto al password de fábrica, por favor escribe otro, gracias");
inline const QString kTituloAplicacion = QStringLiteral("Morva Lorimet 5");

// Ours: a grid row the database refused; the row stays being edited.
inline const QString kRenglonNoGuardado = QStringLiteral(
    "No se pudo guardar el renglón, por favor revisa los datos capturados, gracias!");

}  // namespace morva::core::texts
