/*
 * Runs a report's queries inside a background task, on a connection opened within that task, and
 * returns the gathered rows once it has ended.
 */
#include "pos/reports/ReportRunner.h"

namespace morva::reports {

report::ReportData fetchInBackground(const db::ConnectionSettings& where, const ReportRequest& request,
                                     QWidget* parent) {
    report::ReportData data;
    runInBackground(QStringLiteral("Generando el reporte, espera un momento por favor..."), parent, [&] {
        db::Database connection(where);
        data = fetchReport(connection, request);
    });
    return data;
}

}  // namespace morva::reports
