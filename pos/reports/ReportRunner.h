#pragma once

#include "pos/reports/ReportRequest.h"
#include <functional>

#include "schema/Database.h"

class QString;
class QWidget;

namespace morva::reports {

// Fills a request's datasets off the user-interface thread, on a connection
// of its own to the same database, while a progress dialog over `parent`
// keeps the window painted. Faults of the connection or of a query are
// rethrown here (DbError).
// Runs `work` on a thread of its own while a progress dialog over `parent`
// showing `status` keeps the window painted; what `work` throws is rethrown
// here.
void runInBackground(const QString& status, QWidget* parent, const std::function<void()>& work);

report::ReportData fetchInBackground(const db::ConnectionSettings& where, const ReportRequest& request,
                                     QWidget* parent);

}  // namespace morva::reports
