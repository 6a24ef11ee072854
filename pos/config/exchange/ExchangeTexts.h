#pragma once

#include <QString>

// The captions, steps and messages of the catalogue and sales transfers.
namespace morva::config::texts {

inline const QString kSubiendoDatos = QStringLiteral("Subiendo Datos");
inline const QString kTransportandoDatos = QStringLiteral("Transportando Datos");
inline const QString kDescargandoDatos = QStringLiteral("Descargando Datos");

inline const QString kPreparandoDatos = QStringLiteral("Preparando Datos");
inline const QString kDatosListos = QStringLiteral("Datos Listos");
inline const QString kConectandose = QStringLiteral("Conectandose a Ftp");
inline const QString kConexionExitosa = QStringLiteral("Conexión a Ftp Exitosa");
inline const QString kCambiandoDirectorio = QStringLiteral("Cambiando Directorio");
inline const QString kCambiandoDirectorioSucursal = QStringLiteral("Cambiando Directorio Sucursal");
inline const QString kBorrandoAnterior = QStringLiteral("Borrando Archivo Anterior");
inline const QString kArchivoBorrado = QStringLiteral("Archivo Borrado");
inline const QString kTransmisionTerminada = QStringLiteral("Transmisión Terminada");
inline const QString kBajandoDatos = QStringLiteral("Bajando Datos");
inline const QString kDescargaTerminada = QStringLiteral("Descarga Terminada");
inline const QString kActualizandoDatos = QStringLiteral("Actualizando Datos");
inline const QString kActualizandoComponentes = QStringLiteral("Actualizando Datos Componentes");

inline const QString kNoConectoServidor = QStringLiteral(
    "No se pudo conectar al servidor FTP, por favor intenta de nuevo");
inline const QString kNoConectoFtp = QStringLiteral("No se pudo conectar al Ftp, intenta de nuevo gracias");
inline const QString kCatalogoExitoso = QStringLiteral("¡Transmisión de Catálogo de Productos Exitoso!");
inline const QString kVentasExitoso = QStringLiteral("¡Transmisión Exitosa de Ventas Diarias!");
inline const QString kProcesoTerminado = QStringLiteral("Proceso Terminado!");
inline const QString kErrorSubirVentas = QStringLiteral("Error inesperado al subir ventas al servidor, gracias");
inline const QString kActualizacionCatalogo = QStringLiteral("Actualización de catálogo");
inline const QString kErrorCargaProducto = QStringLiteral("Error en la carga del producto: %1!!");

// Ours: the transfers asked for with no server in the settings.
inline const QString kSinServidorFtp = QStringLiteral(
    "No hay servidor FTP configurado, por favor configúralo primero en Configuración, gracias!");
// Ours: the FTP server offers no TLS and the account is not saved to send its password without.
inline const QString kFtpSinCifrar = QStringLiteral(
    "El servidor FTP no ofrece una conexión cifrada, por eso no se envió la contraseña. Si deseas enviarla sin "
    "cifrar, la configuración 217 \"Enviar FTP sin cifrar\" debe valer 1, gracias!");
// Ours: a value of an exchange file that does not read.
inline const QString kNoEsNumero = QStringLiteral("'%1' no es un número válido");
inline const QString kNoEsBooleano = QStringLiteral("'%1' no es un valor de verdadero o falso válido");
// Ours: a file refused whole for the value of one line, before anything of it is merged.
inline QString valorEnLinea(const QString& refusal, int line) {
    return QStringLiteral("%1 en la línea %2 del archivo, no se actualizó nada de ese archivo, gracias!")
        .arg(refusal)
        .arg(line);
}

}  // namespace morva::config::texts
