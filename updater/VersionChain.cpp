/*
 * Brings one company database forward through the version chain, starting from the version stored
 * in it. applyChain reads that version, picks the steps from it onwards, has the company backed up
 * once and passes the steps in turn to runStep. Each step changes the schema and writes its new
 * version in one transaction, so a run that stops midway can later resume from the last committed
 * version. The StepFrame is shared by the whole run and collects its log lines.
 */
#include "updater/VersionChain.h"

#include <utility>

#include "schema/Views.h"
#include "updater/CompanyBackup.h"
#include "updater/Versions.h"

namespace morva::updater {
namespace {

[[noreturn]] void stopAtStep(StepFrame& frame, const UpgradeStep& step, const QString& engineText) {
    frame.logLine(QStringLiteral(" - ") + engineText);
    frame.stop(false, QStringLiteral("La actualización a sido detenida en el proceso %1!").arg(step.routine),
               QStringLiteral("La Actualización fue detenida!"),
               QStringLiteral(" - Error! La Actualización fue detenida en el proceso %1").arg(step.routine));
}

void runStep(StepFrame& frame, db::Database& db, const Company& company, const UpgradeStep& step) {
    StepContext context(frame, db, company);
    const StepFrame::Mark start = frame.mark();
    bool tried = false;
    try {
        db.transaction([&] {
            // A try after a busy database starts over: nothing of the one before is logged or copied.
            if (std::exchange(tried, true)) {
                // The mark was taken before the first try, so rewinding removes just this step's
                // lines and keeps those of earlier steps.
                frame.rewind(start);
                context.dropPendingCopies();
            }
            step.run(context);
            // A run stopped at a later step leaves the saved queries this layout can serve.
            db::refreshViews(db);
            // Written inside the step's transaction: the version and the changes it stands for are
            // committed or rolled back together.
            writeInstalledVersion(db, step.leadsTo);
        });
    } catch (const StepFailure& failure) {
        if (!failure.guardText().isEmpty()) frame.logLine(failure.guardText());
        stopAtStep(frame, step, failure.engineText());
    } catch (const db::DbError& error) {
        stopAtStep(frame, step, error.message());
    }
    // Reached only after the commit, so a step that was rolled back copies nothing.
    context.runPendingCopies();
}

}  // namespace

UpgradeStep chainStep(const QString& start, std::function<void(StepContext&)> run) {
    const QStringList& order = chainOrder();
    QString leadsTo;
    // Comparing ranks skips an entry that shares the start's place: from "5.1.1" (rank 2) the loop
    // passes "0" (also rank 2) and stops at "5.2" (rank 3).
    for (qsizetype n = order.indexOf(start) + 1; n < order.size() && leadsTo.isEmpty(); ++n)
        if (versionRank(order[n]) > versionRank(start)) leadsTo = order[n];
    return {QStringLiteral("ActualizarDesde") + QString(start).replace(QLatin1Char('.'), QLatin1Char('_')), start,
            leadsTo, std::move(run)};
}

QList<const UpgradeStep*> stepsFor(const QString& version, const QList<UpgradeStep>& steps) {
    QList<const UpgradeStep*> run;
    const int rank = versionRank(version);
    if (rank < 0) return run;
    for (const UpgradeStep& step : steps)
        if (versionRank(step.start) >= rank) run << &step;
    return run;
}

void writeInstalledVersion(db::Database& db, const QString& version) {
    db.exec(QStringLiteral("UPDATE tbl_app_configuracion SET Valor = :version WHERE Id = 12"), {{"version", version}});
}

QString installedVersion(db::Database& db) {
    return db.scalar(QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = 12")).toString();
}

ChainOutcome applyChain(StepFrame& frame, db::Database& db, const Company& company, const QList<UpgradeStep>& steps) {
    const QString version = installedVersion(db);
    // Tested before the rank, because this version is not in the chain and would otherwise come
    // back as NotRecognised.
    if (version == kUpToDateVersion) return ChainOutcome::UpToDate;
    if (versionRank(version) < 0) return ChainOutcome::NotRecognised;
    const QList<const UpgradeStep*> run = stepsFor(version, steps);
    if (!run.isEmpty()) backUpCompany(frame, db, company);
    for (const UpgradeStep* step : run) runStep(frame, db, company, *step);
    return ChainOutcome::Applied;
}

}  // namespace morva::updater
