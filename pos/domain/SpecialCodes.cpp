/*
 * Compares codes as exact text against two fixed lists, so "0" and "00" stay distinct and "0000"
 * is in neither.
 */
#include "pos/domain/SpecialCodes.h"

#include <QStringList>

namespace morva::domain {

bool isTypedSpecialCode(const QString& code) {
    static const QStringList codes{QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("00s"),
                                   QStringLiteral("000"), QStringLiteral("000s")};
    return codes.contains(code);
}

// "-1" is only in this list, and the codes ending in "s" only in the other.
bool isProductlessLine(const QString& code) {
    static const QStringList codes{QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000"),
                                   QStringLiteral("-1")};
    return codes.contains(code);
}

}  // namespace morva::domain
