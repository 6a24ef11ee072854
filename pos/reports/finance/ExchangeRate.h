#pragma once

#include <QString>
#include <optional>

namespace morva::core {
struct Settings;
}
namespace morva::db {
class Database;
}

namespace morva::reports {

// The settings row of the dollar rate.
constexpr int kTipoCambio = 111;

// The dollar rate as typed, when it is a positive decimal number written
// with "."; the start-up reads the stored text back as a number.
std::optional<double> exchangeRateOf(const QString& typed);

// Stores a checked rate in its settings row and in the running settings.
void storeExchangeRate(db::Database& db, core::Settings& conf, const QString& typed);

}  // namespace morva::reports
