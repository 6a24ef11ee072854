#pragma once

#include <QColor>
#include <QDateTime>
#include <optional>

namespace morva::reports {

// Rows of the finance lists: expenses and withdrawals light red, the rest green.
inline const QColor kRowRed{255, 119, 122};
inline const QColor kRowGreen{155, 198, 26};

// A cheque due from five days ago on is red when its account cannot cover
// it, green when it can; an older one keeps the grid's colours (nothing).
std::optional<QColor> chequeColour(const QDateTime& vencimiento, double saldoCuenta, double cantidad,
                                   const QDateTime& now);

}  // namespace morva::reports
