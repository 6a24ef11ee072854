#pragma once

#include "pos/core/BackgroundWork.h"
#include "pos/reports/ReportRequest.h"
#include "schema/Database.h"

class QString;
class QWidget;

namespace morva::reports {

using core::runInBackground;

// Fills a request's datasets off the user-interface thread, on a connection
// of its own to the same database, while a progress dialog over `parent`
// keeps the window painted. Faults of the connection or of a query are
// rethrown here (DbError).
report::ReportData fetchInBackground(const db::ConnectionSettings& where, const ReportRequest& request,
                                     QWidget* parent);

}  // namespace morva::reports
