#pragma once

#include <QImage>

namespace morva::report {
class DataSet;
}

namespace morva::reports {

// The money moved per finance category (FDGrafica: id, total, name) as a
// bar chart picture for the cash-flow template.
QImage cashFlowChart(const report::DataSet& grafica);

}  // namespace morva::reports
