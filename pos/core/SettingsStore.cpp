/*
 * Reads and writes settings rows one call at a time, through a SettingRows made for that call.
 * Nothing is kept in between, and the connection passed in decides which settings table is used.
 */
#include "pos/core/SettingsStore.h"

#include "pos/domain/SettingRows.h"

namespace morva::core {

QString storedSetting(db::Database& db, int id) { return domain::SettingRows(db).value(id).toString(); }

void storeSetting(db::Database& db, int id, const QString& valor) { domain::SettingRows(db).write(id, valor); }

void replaceSetting(db::Database& db, int id, const QString& was, const QString& valor) {
    domain::SettingRows(db).replace(id, was, valor);
}

QList<int> settingIds(db::Database& db) { return domain::SettingRows(db).ids(); }

report::DataSet companyData(db::Database& db) {
    QSqlQuery row = domain::SettingRows(db).company();
    return report::DataSet::fromQuery(row);
}

}  // namespace morva::core
