#pragma once

#include <QString>
#include <optional>

namespace morva::core {

// Reads a number as typed in a box ("1,250.5" and "$12" too); nullopt when it is not one.
std::optional<double> readNumber(const QString& text);

}  // namespace morva::core
