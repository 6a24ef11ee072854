/*
 * Keeps the Spanish wording of messages as plain C strings, which the calling code completes. Some
 * are whole sentences, others are pieces joined to a value with +, and others are templates with
 * numbered markers such as %1. In the joined pieces the outer blanks, colons and commas belong to
 * the message, so trimming one runs it into the value beside it. Joining with + needs a
 * std::string on one side, as two char pointers cannot be added.
 */
#pragma once

// Texts of the invoice build and stamping that the user sees.
namespace morva::invoicing::texts {

// openSealKey appends the path it looked for, so the text has to end ready for it.
inline constexpr const char* kKeyMissing = "El archivo de llave privada no existe: ";
// Chosen from the file's path alone, before its content is read.
inline constexpr const char* kKeyIsPem =
    "La llave privada debe de ser el archivo binario (.key, .cer) y no el formato base64 .pem";
// Shared by two failures of the key opening, a file that cannot be read and one that is not a key;
// the library's own error follows the colon.
inline constexpr const char* kKeyReadError = "Error al leer llave privada. Error reportado: ";
// A password of nothing but blanks or control characters gets this text too, so it never reaches
// the decryption.
inline constexpr const char* kKeyBlankPassword = "La clave de la llave privada esta vacia";
inline constexpr const char* kKeyWrongPassword = "La clave de la llave privada fue incorrecta";
// Chosen when the key's cipher is not supported. The text is a conclusion from that, hence its "Al
// parecer".
inline constexpr const char* kKeyIsFiel = "Al parecer la llave privada pertenece a la FIEL";
inline constexpr const char* kKeyDecryptError = "Error desconocido al desencriptar llave privada. Error reportado: ";
inline constexpr const char* kKeyNotConvertible = "No fue posible leer la llave privada";
// Shown when the original string has kSealBufferSize bytes or more; the seal is then not
// attempted.
inline constexpr const char* kSealBuffer =
    "Error de sellado digital: La cadena original fue mas grande que el tamaño del buffer,por favor intente "
    "aumentando el tamaño del buffer.";
// Stands for whatever went wrong while loading the certificate: the exception's own reason is
// dropped, so a missing file and a damaged one read the same.
inline constexpr const char* kCertificateLocation =
    "Hay un problema con la ubicación del certificado, por favor revisa la configuración de facturación, gracias!";
// Comes after both files opened correctly one by one; the fault is in their pairing.
inline constexpr const char* kKeyCertificateMismatch =
    "El certificado y la llave privada no son pareja, por favor revisa la configuración de facturación, gracias!";
inline constexpr const char* kNoLines = "Por favor selecciona las notas a incluir en la factura, gracias";
// %1 is the name of the missing value; the marker has to survive a rewording.
inline constexpr const char* kMissingValue = "Falta el dato %1 para generar la factura, gracias!";
inline constexpr const char* kValueTooLong = "El dato %1 excede la longitud que permite el SAT, gracias!";
// %1 names the rate. The limits 0 and 100 are written into the sentence, so a change of the
// accepted range must change it here as well.
inline constexpr const char* kRateOutOfRange = "La tasa de %1 debe estar entre 0 y 100, gracias!";
// %1 is the rate and %2 the product; the numbers fix which value goes where, even if a rewording
// swaps their order.
inline constexpr const char* kIepsRateOutsideCatalogue =
    "La tasa de IEPS %1 del producto %2 no está en el catálogo del SAT, por favor corrígela, gracias!";
inline constexpr const char* kIneAccountId =
    "El Id de Contabilidad del complemento INE debe tener de 1 a 6 dígitos, gracias!";
inline constexpr const char* kNotesTaken =
    "Alguna de las notas ya fue facturada o está en proceso de timbrado, por favor recarga la lista, gracias!";

inline constexpr const char* kStampRefused = "Error!!!";
// The leading blank separates it from the error's class name, which the message starts with; the
// error's text follows the colon.
inline constexpr const char* kStampTransport = " Error generado en el proceso de timbrado. Mensaje: ";
inline constexpr const char* kStampProblem = "Problema con XML Timbrado: ";
inline constexpr const char* kStampPending =
    "No se obtuvo respuesta del timbrado; la factura queda pendiente y se consultará antes de la siguiente, gracias!";

inline constexpr const char* kQrMissing = "Error con el CBB, favor de revisar archivos.";

// consultBalance returns this alone as the message and passes the technical reason separately in
// its detail.
inline constexpr const char* kBalanceConnection = "Error de conexión con FEL, favor de checar conexión a la red";
// The provider's own error message is appended.
inline constexpr const char* kBalanceRefused = "Error en solicitud de timbres: ";
// First line of the balance text. Its 5 repeats the number of packages balanceText walks through,
// so the two change together.
inline constexpr const char* kBalanceHeading = "-- ÚLTIMOS 5 PAQUETES ADQUIRIDOS --";

inline constexpr const char* kNoCustomer = "Por favor selecciona un cliente! Gracias!";
inline constexpr const char* kNoUsoCfdi = "Por favor selecciona el uso del CFDi, gracias!";
inline constexpr const char* kCustomerNotFound = "El cliente no fue encontrado, gracias";
inline constexpr const char* kNoteNotFound =
    "La nota no existe o ya se encuentra facturada, por lo tanto no se puede facturar. Gracias!";
inline constexpr const char* kNoteDuplicate = "Ya existe la nota en el listado de notas a factura, gracias!";
inline constexpr const char* kNoteBoxEmpty = "Por favor teclea la nota que deseas agregar, gracias!";
// The limit of 5000 is fixed in the sentence and does not follow a change made elsewhere.
inline constexpr const char* kNotesFull = "La factura ya contiene 5000 notas, no es posible agregar más, gracias!";
inline constexpr const char* kMailFailed = "Envío de correo fallido!";
inline constexpr const char* kMailResendFailed =
    "No se pudo enviar el correo electrónico automáticamente, favor de checar su configuraciónde correo electrónico o "
    "consulte su proveedor de correo electrónico";
// Ours: the mail server offers no TLS and the account is not saved to send its password without.
inline constexpr const char* kMailSinCifrar =
    "El servidor de correo no ofrece una conexión cifrada, por eso no se envió tu contraseña ni la factura. Si "
    "deseas enviarla sin cifrar, marca la casilla \"Enviar sin cifrar\" en la configuración de la factura "
    "electrónica, gracias!";
// Covers text that is not a number as well as a number outside the range, unlike kRateOutOfRange,
// which takes the rate's name.
inline constexpr const char* kRateInvalid = "La tasa de retención debe ser un número entre 0 y 100, gracias!";

// The invoice number completes the question.
inline constexpr const char* kCancelQuestion = "Eliminar la factura No. ";
// The remote service cannot be reached to cancel or to resend an invoice.
inline constexpr const char* kFelConnection = "Error de conexión con FEL, por favor verifica tu conexión a internet!";
inline constexpr const char* kCancelRefused = "Error al cancelar factura, respuesta del servidor: ";
inline constexpr const char* kCancelledAtProvider = "Factura correctamente cancelada";
// The portal's address goes after the colon and is not part of the constant.
inline constexpr const char* kCancelAtPortal =
    "La factura debe de cancelarse directamente en el portal del SAT en la siguiente dirección: ";
inline constexpr const char* kCancelled = "Factura cancelada!";

inline constexpr const char* kBatchClearQuestion = "Estas seguro de querer eliminar todos los registros agregados?";
inline constexpr const char* kBatchRemoveQuestion =
    "Estas seguro de querer eliminar del listado el cliente seleccionado?";
inline constexpr const char* kBatchDuplicate = "El cliente ya existe en el listado, gracias!";
inline constexpr const char* kBatchNoNotes =
    "El cliente no tiene notas por facturar en la fecha seleccionada, gracias!";
inline constexpr const char* kBatchEmpty = "No hay clientes en el listado para facturar, gracias!";
// %1 is the number of invoices about to be made.
inline constexpr const char* kBatchQuestion =
    "Estas seguro de querer realizar las facturas? Serían %1 facturas en total.";
inline constexpr const char* kBatchDone = "Ha terminado el proceso de generación de facturación automática";
// %1 opens the message with no blank of its own, since the template already has one after it. %2
// is the customer's number and %3 the error's text.
inline constexpr const char* kBatchFailed =
    "%1 Error generado en el proceso de facturación automática con el cliente No. %2. Mensaje: %3";

inline constexpr const char* kRemoteTransport = " Error generado en el proceso de enviado de factura a FEL. Mensaje: ";
// First half of a two-part message: the error goes between it and kRemoteRefusedDetail, and the
// details after that.
inline constexpr const char* kRemoteRefused = "Creación de la factura fallida Error: ";
inline constexpr const char* kRemoteRefusedDetail = ", por favor intente de nuevo, gracias. Mas Detalles: ";
inline constexpr const char* kRemoteMailSent = "Factura enviada correctamente al correo: ";
// Starts a message assembled in order: this text, the mail address, kRemoteMailReasons, the
// reasons, then kRemoteMailRetry. The later pieces carry the blank or comma that separates them
// from the value before.
inline constexpr const char* kRemoteMailFailed = "El envío de la factura al correo: ";
inline constexpr const char* kRemoteMailReasons = " ha fallado, por las siguientes razones: ";
inline constexpr const char* kRemoteMailRetry =
    ", Por favor corrige los datos y presiona el botón \"Enviar de Nuevo\", Gracias!";

// Ours: an invoice file that could not be written, its path and the system's reason.
inline constexpr const char* kXmlNotWritten = "No se pudo escribir el archivo XML \"%1\": %2";
// %1 is the file and %2 the reason, in the same order as in kXmlNotWritten.
inline constexpr const char* kQrNotWritten = "No se pudo escribir el código QR %1: %2";

}  // namespace morva::invoicing::texts
