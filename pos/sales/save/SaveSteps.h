#pragma once

#include <QString>

#include "schema/DbError.h"
#include "schema/OutOfRange.h"

namespace morva::sales {

// The writes of a sale save, by the step code its failure message shows.
enum class SaveStep {
    None = 0,
    RunningCashInsert = 3752,
    RunningCashUpdate = 3759,
    NoteCounter = 3923,
    NoteHeader = 3925,
    CreditRow = 3964,
    PlanInstalments = 4020,
    WalletPointsBalance = 4205,
    WalletPointsMovement = 4219,
    WalletCreditBalance = 4231,
    WalletCreditMovement = 4245,
    Stock = 4282,
    LineRow = 4346,
    WalletPaymentBalance = 4358,
    WalletPaymentMovement = 4372,
    BankMovement = 4393,
};

// The code as the message shows it; empty before the first step.
inline QString stepCode(SaveStep step) { return step == SaveStep::None ? QString() : QString::number(int(step)); }

// A failed write of a sale save with the step it failed at. It stays a
// DbError, so a busy database still retries the whole save.
class SaleSaveError : public db::DbError {
public:
    SaleSaveError(SaveStep step, const db::DbError& error) : db::DbError(error), step_(step) {}
    SaveStep step() const { return step_; }

private:
    SaveStep step_;
};

// Runs a save's writes; a database failure leaves them as a SaleSaveError
// carrying the step under way.
template <class Work>
auto carryingStep(const SaveStep& step, Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const SaleSaveError&) {
        throw;
    } catch (const db::OutOfRange&) {
        throw;  // a refusal, at no step
    } catch (const db::DbError& error) {
        throw SaleSaveError(step, error);
    }
}

}  // namespace morva::sales
