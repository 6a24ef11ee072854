#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace morva::db {
class Database;
}

namespace morva::aftersales::topups {

// Writes `row` over the rows matching its `key` columns, or inserts it when
// none matches (the top-up tables have no unique key to write against).
void updateOrInsert(db::Database& db, const QString& table, const QStringList& key, const QVariantMap& row);

}  // namespace morva::aftersales::topups
