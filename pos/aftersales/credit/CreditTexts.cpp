#include "pos/aftersales/credit/CreditTexts.h"

namespace morva::aftersales::credit_text {

QString confirmaDescuento(int nota) {
    return QStringLiteral(
               "Estas seguro de querer aplicar un descuento a la nota: %1?, el descuento se hará sobre el "
               "total de la nota no sobre el saldo.")
        .arg(nota);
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
