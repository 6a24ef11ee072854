#pragma once

#include <QList>
#include <QString>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::core {

// One row of a settings table by its identifier, for the screens that write
// settings and for the rows no field loads: global rows on the company
// connection, local rows on the per-machine one. A write leaves the loaded
// fields (Settings) to the caller.
QString storedSetting(db::Database& db, int id);  // empty when the row is absent
void storeSetting(db::Database& db, int id, const QString& valor);
// Writes only while the row still holds `was`.
void replaceSetting(db::Database& db, int id, const QString& was, const QString& valor);
// Every row's identifier, in order.
QList<int> settingIds(db::Database& db);
// The company's data, built from the company's settings rows, as the data
// set of a printed document.
report::DataSet companyData(db::Database& db);

}  // namespace morva::core
