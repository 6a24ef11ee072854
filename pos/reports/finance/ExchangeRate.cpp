#include "pos/reports/finance/ExchangeRate.h"

#include "pos/core/Settings.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "schema/Database.h"

namespace morva::reports {

namespace {
constexpr int kTipoCambio = 111;
}

std::optional<double> exchangeRateOf(const QString& typed) {
    const std::optional<double> rate = amountIn(typed);
    if (!rate || *rate <= 0) return std::nullopt;
    return rate;
}

void storeExchangeRate(db::Database& db, core::Settings& conf, const QString& typed) {
    const double rate = *exchangeRateOf(typed);
    db.exec(QStringLiteral("UPDATE tbl_app_configuracion SET Valor = :valor WHERE Id = :id"),
            {{QStringLiteral("valor"), typed.trimmed()}, {QStringLiteral("id"), kTipoCambio}});
    conf.ConfTipoCambio = rate;
}

}  // namespace morva::reports
