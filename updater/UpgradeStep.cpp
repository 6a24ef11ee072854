/*
 * Gives an upgrade step its error handling, placeholder rows and delayed file copies. Copies are
 * queued while the step works and made by runPendingCopies, so a step that fails can drop them
 * before a file is touched.
 */
#include "updater/UpgradeStep.h"

#include "schema/Manifest.h"
#include "schema/SeedRows.h"

namespace morva::updater {

void StepContext::guard(const QString& errorText, const std::function<void()>& work) {
    try {
        work();
    } catch (const db::DbError& error) {
        // Passed on unchanged, because a StepFailure would hide that the step can be tried again.
        if (error.retryable()) throw;
        throw StepFailure(errorText, error.message());
    }
}

void StepContext::completeRows(const QString& table, const QList<int>& ids) {
    // Any other table name selects the modules table.
    const bool settings = table.compare(QLatin1String("tbl_app_configuracion"), Qt::CaseInsensitive) == 0;
    const QString sql = settings ? QStringLiteral(
                                       "INSERT INTO tbl_app_configuracion (Id, Nombre, Valor) SELECT :id, '0', '0' "
                                       "WHERE NOT EXISTS (SELECT 1 FROM tbl_app_configuracion WHERE Id = :id)")
                                 : QStringLiteral(
                                       "INSERT INTO Tbl_App_Modulos (Id, Nombre, Padre) SELECT :id, '0', 99999 "
                                       "WHERE NOT EXISTS (SELECT 1 FROM Tbl_App_Modulos WHERE Id = :id)");
    for (int id : ids) db.exec(sql, {{"id", id}});
    // Rows inserted with explicit Ids do not move PostgreSQL's identity counter.
    db::alignIdentity(db, db::Manifest::get().require(settings ? u"tbl_app_configuracion" : u"Tbl_App_Modulos"));
}

void StepContext::copyReport(const QString& name, const std::optional<CopyTexts>& texts, const QString& keptSuffix) {
    // Arguments are captured by value because they may be gone when the copy runs; the context
    // itself must still exist.
    pendingCopies_.push_back([this, name, texts, keptSuffix] {
        frame.copyReport(name, frame.companyReportFolder(company), texts, keptSuffix);
    });
}

void StepContext::copyLibrary(const CopyTexts& texts) {
    pendingCopies_.push_back([this, texts] { frame.copyLibrary(texts); });
}

void StepContext::runPendingCopies() {
    for (const auto& copy : pendingCopies_) copy();
    pendingCopies_.clear();
}

}  // namespace morva::updater
