#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "schema/Database.h"

namespace morva::test {

// Two workstations running one operation at once, each on a connection and
// a thread of its own. On PostgreSQL the first is stopped inside its
// transaction by a gate planted on its first write of `table` (`event` is
// "INSERT", "UPDATE" or "DELETE"), after it made its checks; the second then
// runs until it ends or waits for a lock the first holds, and only then is
// the first let go. Whatever the first checked and did not lock, the second
// checks unchanged. On SQLite, whose transactions hold the whole database,
// the two run one after the other. A failure thrown by either is rethrown.
// The gate goes with the race.
class Race {
public:
    using Workstation = std::function<void(std::unique_ptr<db::Database>)>;

    Race(const db::ConnectionSettings& settings, const QString& table, const QString& event);
    ~Race();
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;

    void run(const Workstation& first, const Workstation& second);

private:
    db::ConnectionSettings settings_;
    QString table_;
    std::unique_ptr<db::Database> control_;  // holds the gate; PostgreSQL only
};

}  // namespace morva::test
