#pragma once

#include <QString>

// The messages and fixed texts of the credit screens.
namespace morva::aftersales::credit_text {

inline const QString kSinPago = QStringLiteral("Sin Pago");
inline const QString kNotaPagada = QStringLiteral("Nota Pagada");
inline const QString kParcial = QStringLiteral("Nota Parcialmente Pagada, Adeudo: ");

inline const QString kClienteNoEncontrado = QStringLiteral("No se encontró el cliente, gracias!");
inline const QString kSeleccionaOTodos = QStringLiteral(
    "Por favor selecciona el cliente que deseas visualizar, o da click en la opción \"Mostrar Todos\"");
inline const QString kSeleccionaCuenta = QStringLiteral("Por favor selecciona la cuenta de banco");
inline const QString kSeleccionaCliente = QStringLiteral("Por favor selecciona un cliente!");
inline const QString kSeleccionaClienteGracias = QStringLiteral("Por favor selecciona un cliente, gracias!");
inline const QString kFechaFutura = QStringLiteral("La fecha de pago no puede ser una fecha futura, gracias!");
inline const QString kConfirmaAbono = QStringLiteral("¿Estas seguro de realizar el abono?");
inline const QString kConfirmaPago = QStringLiteral("¿Estas seguro de realizar el pago?");
inline const QString kCantidadInvalida = QStringLiteral(
    "La cantidad de pago no es un número, por favor corrige la cantidad, gracias");
inline const QString kCantidadNoPositiva = QStringLiteral(
    "La cantidad de pago debe ser mayor a cero, por favor corrige la cantidad, gracias");
inline const QString kMayorAlAdeudo = QStringLiteral(
    "La cantidad de pago es mayor al adeudo del cliente, por favor corrige la cantidad, gracias");
inline const QString kTodos = QStringLiteral("TODOS");
inline const QString kSaldoCambio = QStringLiteral(
    "El saldo de la nota cambió en otro equipo, no se registró el pago; por favor verifícalo, gracias!");

inline const QString kBorrarMovimiento = QStringLiteral("¿Borrar este movimiento?");
inline const QString kAbonoCancelado = QStringLiteral("Este abono ya se canceló en otro equipo, gracias!");

inline const QString kPlazos = QStringLiteral(
    "Los descuentos por pronto pago no aplican para ventas a plazos, lo siento! Gracias!");
inline const QString kDescuentoRealizado = QStringLiteral("Descuento realizado!");
inline const QString kDescuentoNegativo = QStringLiteral(
    "El descuento es mayor al saldo de la nota, no se aplicó el descuento, gracias!");
inline const QString kNotaCambio = QStringLiteral(
    "La nota cambió en otro equipo, no se aplicó el descuento; por favor verifícala, gracias!");

inline const QString kErrorCarga = QStringLiteral(
    "Hubo en error al momento de la carga, por favor verifica la estructura de tu archivo de texto, gracias!");

// "Estas seguro de querer aplicar un descuento a la nota: N?, ..."
QString confirmaDescuento(int nota);
// The loading error naming the file's line (from 1) whose date or amount is
// refused: no payment of the file is made.
QString errorCargaLinea(int linea);
// The loader's progress: "Cargando pagos... done de total".
QString cargandoPagos(qsizetype done, qsizetype total);
// "No se encontró el cliente No. N, gracias!"
QString clienteNoEncontrado(const QString& numero);
// A receipt's line whose credit row is gone: it is deleted without restoring anything.
QString creditoInexistente(int nota);

}  // namespace morva::aftersales::credit_text
