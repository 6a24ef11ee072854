/*
 * Builds the credit messages that carry a number or a name, by filling the markers of a fixed
 * Spanish text.
 */
#include "pos/aftersales/credit/CreditTexts.h"

namespace morva::aftersales::credit_text {

QString confirmaDescuento(int nota) {
    return QStringLiteral(
               "Estas seguro de querer aplicar un descuento a la nota: %1?, el descuento se hará sobre el "
               "total de la nota no sobre el saldo.")
        .arg(nota);
}

QString errorCargaLinea(int linea) {
    return QStringLiteral(
               "Hubo en error al momento de la carga en la línea %1, por favor verifica la estructura de tu archivo "
               "de texto, no se cargó ningún pago, gracias!")
        .arg(linea);
}

// Chained arg calls fill the lowest marker first, so the count done must come before the total: 3
// and 10 give "Cargando pagos... 3 de 10".
QString cargandoPagos(qsizetype done, qsizetype total) {
    return QStringLiteral("Cargando pagos... %1 de %2").arg(done).arg(total);
}

QString clienteNoEncontrado(const QString& numero) {
    return QStringLiteral("No se encontró el cliente No. %1, gracias!").arg(numero);
}

QString creditoInexistente(int nota) {
    return QStringLiteral(
               "El crédito de la nota %1 ya no existe, su abono se borró sin regresarlo a ninguna nota, "
               "gracias!")
        .arg(nota);
}

}  // namespace morva::aftersales::credit_text
