#pragma once

#include <QDateTime>
#include <QStringList>

#include "reporting/ReportData.h"

namespace morva::core {
struct Settings;
}

namespace morva::sales {

// What the plain-text sale ticket prints besides its lines.
struct TicketTextHeader {
    int nota = 0;
    double total = 0;  // the sale's total ("Total:")
    QDateTime when;    // the moment of printing
    QString user;      // "Le Atendio: "
};

// The 42-column lines of the plain-text ticket of a sale note, from its
// ticket dataset (lines with the note's tender) and the company data.
QStringList ticketTextLines(const report::DataSet& lines, const report::DataSet& company,
                            const TicketTextHeader& header, const core::Settings& conf);

}  // namespace morva::sales
