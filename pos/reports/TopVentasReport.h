#pragma once

#include "pos/reports/ReportRequest.h"

namespace morva::reports {

// "Top Ventas": every product of the catalogue ranked by units sold, money
// sold and profit made in a range (the profit ranking only when asked), and
// by the margin of its list price.
struct TopVentasOptions {
    DateRange range;
    bool ganancia = false;

    ReportRequest request() const;
};

}  // namespace morva::reports
