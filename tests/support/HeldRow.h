#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

#include "schema/Database.h"

namespace morva::test {

// Another workstation in the middle of a transaction that holds the rows of
// `table` matching `where`: on PostgreSQL those rows are locked for update,
// on SQLite the writer's lock holds the whole file. Held until release() or
// the end of the object.
class HeldRow {
public:
    HeldRow(const db::ConnectionSettings& settings, const QString& table, const QString& where,
            const QVariantMap& params = {});
    ~HeldRow();
    HeldRow(const HeldRow&) = delete;
    HeldRow& operator=(const HeldRow&) = delete;

    void release();

private:
    std::unique_ptr<db::Database> holder_;
};

// Another workstation in the middle of a transaction that holds the whole of
// `table`: on PostgreSQL locked in `mode` ("EXCLUSIVE", "ACCESS EXCLUSIVE"),
// on SQLite the writer's lock on the whole file. Held until the end of the
// object.
class HeldTable {
public:
    HeldTable(const db::ConnectionSettings& settings, const QString& table, const QString& mode);

private:
    db::Database holder_;
};

}  // namespace morva::test
