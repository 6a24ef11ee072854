#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// A delivery in the history.
struct DeliveryRow {
    qint64 Id = 0;
    int Nota = 0;
    QDateTime Fecha;
};

// The lists of the delivery history.
class DeliveryHistory {
public:
    explicit DeliveryHistory(core::AppContext& ctx) : ctx_(ctx) {}

    // The deliveries of a note, or of the last `days` days (all when 0),
    // newest first.
    QList<DeliveryRow> deliveries(const QString& nota, int days) const;
    // A delivery's rows, all their columns.
    report::DataSet lines(qint64 entrega) const;

private:
    core::AppContext& ctx_;
};

}  // namespace morva::aftersales
