#pragma once

#include <QString>

namespace morva::sales::texts {

inline const QString kSeleccionaCategoria = QStringLiteral("Por favor selecciona una categoría de cliente, gracias!");
inline const QString kSeleccionaEstado = QStringLiteral("Por favor selecciona un estado del listado, gracias!");
inline const QString kIdClienteExiste = QStringLiteral(
    "Por favor verifica el Id del cliente, ya existe un código igual, gracias!");
inline const QString kBorrarCliente = QStringLiteral("¿Estas seguro de querer borrar el cliente?");
inline const QString kMonederoAsignado = QStringLiteral("El monedero fue asignado exitósamente, gracias!");
inline const QString kEliminarMonedero = QStringLiteral(
    "Estas seguro de querer eliminar el monedero? El monto acumulado se perdera!");
inline const QString kBorrarCategoria = QStringLiteral("¿Estas seguro de querer borrar la categoría?");
inline const QString kBorrarDato = QStringLiteral("¿Estas seguro de querer borrar el dato seleccionado?");
inline const QString kSinCredito = QStringLiteral("El cliente no cuenta con credito, gracias!");
inline const QString kSaldoAgregado = QStringLiteral(
    "El saldo se ha agregado!, por favor verifícalo en el área de crédito.");
// Ours: a save that failed for another reason than a repeated Id.
inline const QString kErrorGuardarCliente = QStringLiteral(
    "No se pudo guardar el cliente, no se guardó ningún cambio; por favor inténtalo de nuevo, gracias! Error: %1");
// Ours: a typed amount or document number that is not a number or that no
// column holds.
inline const QString kNoEsNumero = QStringLiteral("\"%1\" no es un número válido, gracias!");
// Ours: the opening balance could not be stored; nothing was.
inline const QString kSaldoNoAgregado = QStringLiteral(
    "No se pudo agregar el saldo, no se guardó ningún dato; por favor inténtalo de nuevo, gracias!");

}  // namespace morva::sales::texts
