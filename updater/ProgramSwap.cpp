#include "updater/ProgramSwap.h"

#include <QFile>
#include <QFileInfo>

#include "updater/Stamps.h"

namespace morva::updater {

void swapProgram(StepFrame& frame) {
    const QString source = frame.packageFile(kProgramFile);
    if (!QFileInfo(source).isFile()) return;
    const QString program = frame.programFile(kProgramFile);
    const QString kept = frame.programFile(kProgramFile + QStringLiteral("_old_Respaldo") + fileStamp(frame.now()));
    if (QFileInfo::exists(program)) {
        if (QFileInfo::exists(kept) || !QFile::rename(program, kept)) return;
    }
    if (copyWhole(source, program)) return;
    QFile::remove(program);
    QFile::rename(kept, program);
    frame.stop(
        false,
        QStringLiteral("No fue posible copiar el nuevo programa, se conservó el anterior. La actualización a "
                       "sido detenida!"),
        QStringLiteral("La Actualización fue detenida!"),
        QStringLiteral(" - Error! No se pudo copiar el programa Morva_Lorimet_5, la Actualización fue detenida"));
}

}  // namespace morva::updater
