#pragma once

class QCategoryAxis;

namespace morva::reports {

// The amount axis of a sales chart: a category axis whose labels sit on
// their values, so each reads "$#,##0.###" ("$1,500", "$0.25").
QCategoryAxis* newAmountAxis();

// Spans `axis` from 0 to a round top above `largest` (1 when there is no
// amount) and labels it at round steps: 1, 2, 2.5 or 5 times a power of ten.
void spanAmounts(QCategoryAxis& axis, double largest);

}  // namespace morva::reports
