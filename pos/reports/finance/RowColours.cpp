/*
 * Compares moments rather than calendar days: at 10:00 on the 20th, a cheque due 09:00 on the 15th
 * gets no colour.
 */
#include "pos/reports/finance/RowColours.h"

namespace morva::reports {

std::optional<QColor> chequeColour(const QDateTime& vencimiento, double saldoCuenta, double cantidad,
                                   const QDateTime& now) {
    if (vencimiento < now.addSecs(-120 * 3600)) return std::nullopt;
    return saldoCuenta < cantidad ? kRowRed : kRowGreen;
}

}  // namespace morva::reports
