#pragma once

#include <QString>

namespace morva::core {

// A customer's address as the screens show it:
// "<street> #<number>-<inside> Col. <neighbourhood>".
inline QString addressLine(const QString& direccion, const QString& numeroext, const QString& numeroint,
                           const QString& colonia) {
    return direccion + QStringLiteral(" #") + numeroext + QLatin1Char('-') + numeroint + QStringLiteral(" Col. ") +
           colonia;
}

}  // namespace morva::core
