/*
 * Builds the three page texts that depend on the installation, each ending in the support address.
 */
#include "updater/wizard/WizardTexts.h"

#include <QDir>

namespace morva::updater {

WizardTexts WizardTexts::forInstallation(const QString& supportAddress, const QString& programFolder) {
    // The values follow the field order of WizardTexts; all are QString, so a swap would compile
    // and put a text on the wrong page. The folder replaces %1 before the address is appended, so
    // a %1 in the address would stay as it is.
    return {
        QStringLiteral("Es sumamente importate el definir que tipo de equipo es este, ya que sólo así se realizará "
                       "correctamente la actualización, si no esta seguro de que tipo de máquina es esta, por favor "
                       "invéstiguelo hasta estar seguro. Si desea ayuda, por favor comuníquese a ") +
            supportAddress,
        QStringLiteral("Por favor antes de continuar, cierre el sistema completamente, realice una copia de "
                       "seguridad de su sistema, copie y pegue la carpeta %1 en un medio de almacenamiento seguro, "
                       "si tiene duda respecto a como realizar el respaldo de sus datos, por favor contacte a ")
                .arg(QDir::toNativeSeparators(programFolder)) +
            supportAddress,
        QStringLiteral("Su sistema esta actualizado a la versión 5.14.1, por favor si tiene alguna duda, "
                       "comuníquese a ") +
            supportAddress};
}

}  // namespace morva::updater
