/*
 * Checks a typed dollar rate and stores it.
 */
#include "pos/reports/finance/ExchangeRate.h"

#include "pos/core/Settings.h"
#include "pos/core/SettingsStore.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "schema/Database.h"

namespace morva::reports {

std::optional<double> exchangeRateOf(const QString& typed) {
    const std::optional<double> rate = amountIn(typed);
    if (!rate || *rate <= 0) return std::nullopt;
    return rate;
}

void storeExchangeRate(db::Database& db, core::Settings& conf, const QString& typed) {
    // Dereferenced without a test, so the text must already have passed exchangeRateOf.
    const double rate = *exchangeRateOf(typed);
    // Written first: if this throws, the running settings keep the old rate.
    core::storeSetting(db, kTipoCambio, typed.trimmed());
    conf.ConfTipoCambio = rate;
}

}  // namespace morva::reports
