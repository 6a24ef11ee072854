/*
 * Carries out the shared operations of a run and keeps its state: the event log, the status text
 * and the progress position. Each change goes into the members and to the UpdateUi together, so
 * mark() can capture the state and rewind() can restore both sides. Copies go through copyWhole,
 * which turns file errors into false; finishCopy then reports the result. stop() ends a run by
 * throwing UpdateStopped after the log is saved and the failure page shown.
 */
#include "updater/StepFrame.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/PrivateFiles.h"
#include "schema/Clock.h"
#include "schema/ProgramFolderPath.h"
#include "updater/Stamps.h"
#include "updater/Versions.h"

namespace morva::updater {
namespace {

// "Ventas.fr3" loses its last 4 characters and becomes "Ventas.xml"; a name without that exact
// lower-case ending passes unchanged.
QString shippedName(const QString& name) {
    return name.endsWith(QLatin1String(".fr3")) ? name.chopped(4) + QStringLiteral(".xml") : name;
}

// The CFD library the package carries, in place of the original's DLL.
const QString kLibraryFile = QStringLiteral("libFiscora.so");

}  // namespace

QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads from the open file in pieces, so a large file is not loaded whole into memory.
    hash.addData(&file);
    return hash.result();
}

bool copyWhole(const QString& from, const QString& to) {
    // Written beside the target and renamed over it: a failed copy leaves the old file whole.
    try {
        privatefiles::copyProgramFile(from.toStdString(), to.toStdString());
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

CopyTexts CopyTexts::report(const QString& label) {
    return {QStringLiteral("Reporte %1 copiado correctamente...").arg(label),
            QStringLiteral(" - Reporte %1 copiado correctamente").arg(label),
            QStringLiteral("No se copió correctamente el Reporte %1...").arg(label),
            QStringLiteral(" - No se copió correctamente el Reporte %1").arg(label)};
}

CopyTexts CopyTexts::unnamedReport() {
    return {QStringLiteral("Reporte copiado correctamente..."), QStringLiteral(" - Reporte copiado correctamente"),
            QStringLiteral("No se copió correctamente el Reporte..."),
            QStringLiteral(" - No se copió correctamente el Reporte")};
}

CopyTexts CopyTexts::library(const QString& successStatus) {
    return {successStatus, QStringLiteral(" - Fiscora.dll copiado correctamente"),
            QStringLiteral("No se copió correctamente el Fiscora.dll..."),
            QStringLiteral(" - No se copió correctamente el Fiscora.dll")};
}

StepFrame::StepFrame(UpdateUi& ui, const core::Clock& clock, QString programFolder, QString packageFolder)
    : ui_(ui), clock_(clock), programFolder_(std::move(programFolder)), packageFolder_(std::move(packageFolder)) {}

QDateTime StepFrame::now() const { return clock_.now(); }
QString StepFrame::programFile(const QString& name) const { return QDir(programFolder_).filePath(name); }
QString StepFrame::packageFile(const QString& name) const { return QDir(packageFolder_).filePath(name); }

void StepFrame::announce(const QString& statusText, const QString& logText) {
    status(statusText);
    logLine(logText);
    advance();
}

void StepFrame::status(const QString& text) {
    // Remembered so that mark() can save the text and rewind() show it again.
    status_ = text;
    ui_.status(text);
}

void StepFrame::logLine(const QString& logText) {
    // The stamp is taken when the line is added, and the stored line is the one shown, so the line
    // counts here and in the UI agree.
    lines_ << logStamp(now()) + logText;
    ui_.log(lines_.last());
}

void StepFrame::advance() {
    // Stops at the maximum: with 23 of 23 reached, a further step leaves 23.
    if (position_ < maximum_) ++position_;
    ui_.progress(position_, maximum_);
}

void StepFrame::rewind(const Mark& mark) {
    // The mark must come from earlier in this same log. With 12 lines marked and 15 now, the last
    // 3 go; a larger count would add empty lines instead.
    lines_.resize(mark.lines);
    ui_.keepLogLines(mark.lines);
    position_ = mark.position;
    maximum_ = mark.maximum;
    ui_.progress(position_, maximum_);
    status(mark.status);
}

void StepFrame::setProgressMaximum(int maximum) {
    maximum_ = maximum;
    // A new maximum starts the bar again from zero, so set it before the steps it is to count.
    position_ = 0;
    ui_.progress(position_, maximum_);
}

void StepFrame::finishCopy(bool done, const std::optional<CopyTexts>& texts) {
    // Without texts there is no status, no log line and no progress step. With them, failure
    // advances the bar just as success does.
    if (!texts) return;
    if (done) announce(texts->successStatus, texts->successLog);
    else announce(texts->failureStatus, texts->failureLog);
}

QString StepFrame::companyReportFolder(const Company& company) const {
    // The main company uses Reportes directly, and this branch does not create the folder.
    if (company.id == 1) return programFile(QStringLiteral("Reportes"));
    QString folder = programFile(company.empresa + QStringLiteral("/Reportes"));
    // A folder that cannot be made fails the copies into it.
    try {
        privatefiles::createFolder(folder.toStdString());
    } catch (const std::filesystem::filesystem_error&) {}
    return folder;
}

bool StepFrame::copyReport(const QString& name, const QString& reportFolder, const std::optional<CopyTexts>& texts,
                           const QString& keptSuffix) {
    const QString file = shippedName(name);
    const QString source = packageFile(file);
    const QString target = QDir(reportFolder).filePath(file);
    const QString restoreFolder = programFile(core::kRestoreReportsFolder);
    bool done = QFileInfo(source).isFile();
    // Digests decide whether the company's copy was changed; an identical one is overwritten
    // without a backup.
    if (done && QFileInfo(target).isFile() && fileDigest(target) != fileDigest(source)) {
        const auto keptAs = [&](const QString& suffix) {
            return QDir(reportFolder)
                .filePath(QFileInfo(file).completeBaseName() + QStringLiteral("_Respaldo_") + suffix +
                          QStringLiteral(".xml"));
        };
        // For "Ventas.xml" and the suffix "A" this gives "Ventas_Respaldo_A.xml".
        QString kept = keptAs(keptSuffix.isEmpty() ? fileStamp(now()) : keptSuffix);
        // A kept copy of that name holding something else (an earlier run's) stays; this one gets the stamp.
        if (QFileInfo::exists(kept) && fileDigest(kept) != fileDigest(target)) kept = keptAs(fileStamp(now()));
        // An equal kept copy is reused, so repeating the step adds no second one. If keeping
        // fails, done turns false and the company's template is not overwritten.
        done = (QFileInfo::exists(kept) && fileDigest(kept) == fileDigest(target)) || copyWhole(target, kept);
    }
    done = done && copyWhole(source, target);
    // Comes last and counts towards the result: a missing restore folder gives false, while the
    // template already copied into reportFolder stays.
    done = done && QFileInfo(restoreFolder).isDir() && copyWhole(source, QDir(restoreFolder).filePath(file));
    finishCopy(done, texts);
    return done;
}

bool StepFrame::copyFiles(const QList<QPair<QString, QString>>& packageToTarget,
                          const std::optional<CopyTexts>& texts) {
    bool done = true;
    // Files copied before the failure stay in place; an empty list counts as success.
    for (const auto& [from, to] : packageToTarget)
        if (!(done = copyWhole(packageFile(from), to))) break;
    finishCopy(done, texts);
    return done;
}

bool StepFrame::copyLibrary(const std::optional<CopyTexts>& texts) {
    return copyFiles({{kLibraryFile, programFile(kLibraryFile)}}, texts);
}

void StepFrame::saveLog() {
    QByteArray text;
    // Writes all lines kept so far, so lines dropped by rewind() do not reach the file.
    for (const QString& line : lines_) text += (line + QStringLiteral("\r\n")).toUtf8();
    try {
        privatefiles::writeFile(
            programFile(QStringLiteral("ACTLOG_MorvaLorimet_%1_%2.txt").arg(kVersionActualizacion, fileStamp(now())))
                .toStdString(),
            text.toStdString());
    } catch (const std::filesystem::filesystem_error&) {
        // Becomes a runtime_error with a readable text, which UpdateDriver::run can log like other
        // failures.
        throw std::runtime_error("no se puede escribir la bitácora");
    }
}

void StepFrame::stop(bool emptyBar, const QString& message, const QString& statusText, const QString& logText) {
    if (emptyBar) {
        position_ = 0;
        ui_.progress(position_, maximum_);
    }
    if (!message.isEmpty()) ui_.message(message);
    // Status and log line come before saveLog, so the file includes the reason for the stop.
    status(statusText);
    logLine(logText);
    // If this throws, the failure page and UpdateStopped below are skipped, and the std::exception
    // handler in UpdateDriver::run shows the page instead.
    saveLog();
    ui_.endPage(UpdateUi::EndPage::Failure);
    throw UpdateStopped{};
}

}  // namespace morva::updater
