#pragma once

#include <QString>

namespace morva::updater {

inline const QString kApplicationTitle = QStringLiteral("Actualizador Morva Lorimet 5");
inline const QString kChooseMachineMessage = QStringLiteral("Por favor selecciona una opción, gracias!");
inline const QString kConfirmCloseQuestion = QStringLiteral("Estas seguro de querer cerrar el actualizador?");
inline const QString kFailureText = QStringLiteral(
    "Hubo un error grave al momento de hacer la actualización, por favor contacta a soporte para "
    "verificar cual es el problema. Gracias!");

// The page texts that name the support address or the program folder.
struct WizardTexts {
    QString machineTypeNote;  // P2
    QString closeAndBackUp;   // P3
    QString upToDate;         // P0

    static WizardTexts forInstallation(const QString& supportAddress, const QString& programFolder);
};

}  // namespace morva::updater
