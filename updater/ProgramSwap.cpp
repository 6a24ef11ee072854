/*
 * Replaces the installed program in an order that can be undone: plugin, old program renamed
 * aside, new program copied in. A failed copy ends in stopKeepingTheProgram, whose StepFrame::stop
 * throws, so the caller goes no further.
 */
#include "updater/ProgramSwap.h"

#include <QFile>
#include <QFileInfo>

#include "updater/Stamps.h"

namespace morva::updater {

namespace {

[[noreturn]] void stopKeepingTheProgram(StepFrame& frame) {
    frame.stop(
        false,
        QStringLiteral("No fue posible copiar el nuevo programa, se conservó el anterior. La actualización a "
                       "sido detenida!"),
        QStringLiteral("La Actualización fue detenida!"),
        QStringLiteral(" - Error! No se pudo copiar el programa Morva_Lorimet_5, la Actualización fue detenida"));
}

}  // namespace

void swapProgram(StepFrame& frame) {
    const QString source = frame.packageFile(kProgramFile);
    if (!QFileInfo(source).isFile()) return;
    // The plugin first: a failure here leaves the old program untouched.
    const QString plugin = frame.packageFile(kBrowserPluginFile);
    if (QFileInfo(plugin).isFile() && !copyWhole(plugin, frame.programFile(kBrowserPluginFile)))
        stopKeepingTheProgram(frame);
    const QString program = frame.programFile(kProgramFile);
    const QString kept = frame.programFile(kProgramFile + QStringLiteral("_old_Respaldo") + fileStamp(frame.now()));
    if (QFileInfo::exists(program)) {
        // The rename frees the program's name and makes the backup in one move; if it fails,
        // nothing has been moved.
        if (QFileInfo::exists(kept) || !QFile::rename(program, kept)) return;
    }
    if (copyWhole(source, program)) return;
    // QFile::rename does not overwrite, so the name must be free before the kept program can
    // return.
    QFile::remove(program);
    QFile::rename(kept, program);
    stopKeepingTheProgram(frame);
}

}  // namespace morva::updater
