/*
 * Holds the Spanish texts of the mass mailing: fixed ones as constants, and those that include a
 * count or an address as small functions. The sending window takes its questions and warnings from
 * here, the account dialog its own, and the mailing its progress lines and closing messages.
 * Everything is inline, so several source files can include the header and still share one
 * definition.
 */
#pragma once

#include <QString>

// The messages of the mass e-mail screens.
namespace morva::aftersales::mail_text {

// The count goes inside the parentheses: 40 gives "seleccionada(40 en total)".
inline QString primeraConfirmacion(int n) {
    return QStringLiteral("Estas apunto de mandar un correo a todos los clientes de la categoría seleccionada(") +
           QString::number(n) + QStringLiteral(" en total), estas seguro?");
}
inline QString segundaConfirmacion(int n) {
    return QStringLiteral("Esta es una segunda confirmación, estas seguro de mandar un correo a ") +
           QString::number(n) + QStringLiteral(" clientes?");
}
// Also used with an empty address when there is no sender mailbox at all.
inline QString sinConexion(const QString& correo) {
    return QStringLiteral("No se logro la conexión con el servidor del correo ") + correo +
           QStringLiteral(", checa la configuración e intentalo de nuevo!");
}
// Ours: the server offers no TLS and the mailbox is not saved to send its password without.
inline QString sinCifrar(const QString& correo) {
    // Names the grid column to change, so this wording and that column's title have to agree.
    return QStringLiteral("El servidor del correo ") + correo +
           QStringLiteral(
               " no ofrece una conexión cifrada, por eso no se envió su contraseña. Si deseas enviarla "
               "sin cifrar, pon True en la columna \"Enviar sin cifrar\" de esa cuenta en las cuentas "
               "de correo masivo, gracias!");
}
// This text and the next end in a space because the recipient is appended directly.
inline const QString kEnviado = QStringLiteral("Correo enviado correctamente A: ");
inline const QString kErrorEnvio = QStringLiteral("Error de envío para: ");
// Shown as a warning, unlike kTodosEnviados, which is shown as information.
inline const QString kAgotados = QStringLiteral(
    "Ya se han agotado todos los correos del listado, por favor agrega mas, gracias!");
inline const QString kTodosEnviados = QStringLiteral("Ya se han enviado todos los correos");
inline const QString kEliminarCuenta = QStringLiteral("Estas seguro de querer eliminar la cuenta de correo?");
// Ours: no recipients chosen, no installation key, a store error.
inline const QString kSinDestino = QStringLiteral(
    "Por favor selecciona una categoría o marca la opción \"Todos\", gracias");
inline const QString kSinLlave = QStringLiteral(
    "No se pudo abrir la llave de la instalación, por lo que las contraseñas no se pueden guardar. Gracias!");
inline const QString kErrorBase = QStringLiteral(
    "Error al leer o guardar las cuentas de correo, intentalo de nuevo, gracias");

}  // namespace morva::aftersales::mail_text
