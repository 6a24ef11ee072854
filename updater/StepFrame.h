#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "updater/UpdateUi.h"

namespace morva::core {
class Clock;
}

namespace morva::updater {

// Thrown once a run has stopped (its log saved, the failure page shown);
// nothing else of the run may happen.
struct UpdateStopped {};

// The four texts of a copy: shown and logged on success or on failure.
struct CopyTexts {
    QString successStatus;
    QString successLog;
    QString failureStatus;
    QString failureLog;

    // "Reporte <label> copiado correctamente..." and the like.
    static CopyTexts report(const QString& label);
    // "Reporte copiado correctamente..." and the like.
    static CopyTexts unnamedReport();
    // The CFD library's copy: `successStatus`, " - Fiscora.dll copiado
    // correctamente" and the like.
    static CopyTexts library(const QString& successStatus);
};

// Copies a program file of the package (the program, a library, a template)
// whole over `to`, with a program's modes and the installation's owner;
// false when any of it could not be read or written (the old `to` is then
// left as it was).
bool copyWhole(const QString& from, const QString& to);

// The SHA-256 of a file's content; empty when it cannot be read.
QByteArray fileDigest(const QString& path);

// A company row of Tbl_app_empresas.
struct Company {
    int id = 0;
    QString empresa;
    QString baseDeDatos;
};

// The operations every part of an update is written with: status and event
// log, progress, report and file copies from the package, the log file and
// the stop. Paths: the program folder and the package folder "Archivos".
class StepFrame {
public:
    StepFrame(UpdateUi& ui, const core::Clock& clock, QString programFolder, QString packageFolder);

    UpdateUi& ui() { return ui_; }
    QDateTime now() const;
    const QString& programFolder() const { return programFolder_; }
    QString programFile(const QString& name) const;
    QString packageFile(const QString& name) const;

    // MostrarEstado: status, log line, one step of progress.
    void announce(const QString& statusText, const QString& logText);
    void status(const QString& text);
    void logLine(const QString& logText);
    void advance();
    void setProgressMaximum(int maximum);
    const QStringList& lines() const { return lines_; }

    // Where the event log, the progress and the status stand; a step tried
    // again after a busy database goes back to where it began.
    struct Mark {
        qsizetype lines;
        int position;
        int maximum;
        QString status;
    };
    Mark mark() const { return {lines_.size(), position_, maximum_, status_}; }
    void rewind(const Mark& mark);

    // CopiarReporte: the template (a ".fr3" name stands for our ".xml") into
    // `reportFolder` and into RestoreReports, which the updater never creates
    // (the program makes it at its start). A
    // company copy that differs from the package's is first kept as
    // "<name>_Respaldo_<keptSuffix>.xml" (the time stamp when empty, or when
    // a kept copy of that name holds something else). Without texts the copy
    // is silent.
    bool copyReport(const QString& name, const QString& reportFolder, const std::optional<CopyTexts>& texts,
                    const QString& keptSuffix = {});
    // The CFD library of the package over the program folder's.
    bool copyLibrary(const std::optional<CopyTexts>& texts);
    // The report folder of a company: Reportes, or <Empresa>/Reportes for
    // every company but the main one (made when missing).
    QString companyReportFolder(const Company& company) const;
    // CopiarArchivo: package files over their targets, in turn; the first
    // failure ends the copy.
    bool copyFiles(const QList<QPair<QString, QString>>& packageToTarget, const std::optional<CopyTexts>& texts);

    // GuardarBitacora: ACTLOG_MorvaLorimet_5.14.1_<stamp>.txt in the program
    // folder, readable by its owner only.
    void saveLog();
    // DetenerActualizacion: message, status, log line, log file, failure page;
    // then throws UpdateStopped.
    [[noreturn]] void stop(bool emptyBar, const QString& message, const QString& statusText, const QString& logText);

private:
    void finishCopy(bool done, const std::optional<CopyTexts>& texts);

    UpdateUi& ui_;
    const core::Clock& clock_;
    QString programFolder_;
    QString packageFolder_;
    QStringList lines_;
    QString status_;
    int position_ = 0;
    int maximum_ = 100;
};

}  // namespace morva::updater
