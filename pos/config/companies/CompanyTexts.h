#pragma once

#include <QString>

// The messages of the company set-up.
namespace morva::config::texts {

inline const QString kCapturaNombreEmpresa = QStringLiteral("Por favor captura el nombre de la empresa");
inline const QString kPrincipalNoSeBorra = QStringLiteral("La empresa principal no se puede borrar, gracias!");
inline const QString kConfirmaBorrarEmpresa = QStringLiteral(
    "Estas seguro de querer eliminar la empresa? Toda la información se perdera!!!");

// Ours: names that cannot become a file, a company that is already there,
// a file that would not go.
inline const QString kNombreEmpresaNoValido = QStringLiteral(
    "El nombre de la empresa no puede llevar \"/\" ni \"\\\", ni ser \".\" o \"..\", por favor captura otro");
inline const QString kEmpresaYaExiste = QStringLiteral("Ya existe una empresa con ese nombre, por favor captura otro");
inline const QString kNoSeBorroArchivo = QStringLiteral(
    "No se pudo borrar el archivo de la empresa, la empresa no se eliminó: %1");

}  // namespace morva::config::texts
