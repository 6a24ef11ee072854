#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "schema/Database.h"
#include "updater/StepFrame.h"

namespace morva::updater {

// A step that cannot finish: its guard's log text (empty outside a guard)
// and the engine's message.
class StepFailure : public std::runtime_error {
public:
    StepFailure(QString guardText, const QString& engineText)
        : std::runtime_error(engineText.toStdString()), guardText_(std::move(guardText)), engineText_(engineText) {}
    const QString& guardText() const { return guardText_; }
    const QString& engineText() const { return engineText_; }

private:
    QString guardText_;
    QString engineText_;
};

// What a step works on while its transaction is open. Report copies wait
// until the step has committed.
class StepContext {
public:
    StepContext(StepFrame& stepFrame, db::Database& database, const Company& stepCompany)
        : frame(stepFrame), db(database), company(stepCompany) {}

    StepFrame& frame;
    db::Database& db;
    const Company& company;

    // A failure guard: the work's first failure fails the step with
    // `errorText`; a busy database is left to the step's transaction, which
    // tries the step again.
    void guard(const QString& errorText, const std::function<void()>& work);
    // CompletarRenglones: placeholder rows ("0", "0" settings; "0", 99999
    // modules) for every named Id that is missing.
    void completeRows(const QString& table, const QList<int>& ids);
    // A template copy and the library copy, made once the step has committed.
    void copyReport(const QString& name, const std::optional<CopyTexts>& texts, const QString& keptSuffix = {});
    void copyLibrary(const CopyTexts& texts);

    void runPendingCopies();
    void dropPendingCopies() { pendingCopies_.clear(); }

private:
    std::vector<std::function<void()>> pendingCopies_;
};

// One step of the chain: its routine, the version it starts from, the
// version it leads to, and its changes as one transaction.
struct UpgradeStep {
    QString routine;
    QString start;
    QString leadsTo;
    std::function<void(StepContext&)> run;
};

}  // namespace morva::updater
