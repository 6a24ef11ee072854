/*
 * Each object opens its own connection, begins a transaction and takes a lock that other
 * connections run into. Nothing commits: the lock goes when the connection closes.
 */
#include "tests/support/HeldRow.h"

namespace morva::test {

HeldRow::HeldRow(const db::ConnectionSettings& settings, const QString& table, const QString& where,
                 const QVariantMap& params)
    : holder_(std::make_unique<db::Database>(settings)) {
    if (holder_->engine() == db::Engine::SQLite) {
        // IMMEDIATE takes the writer's lock now; a plain BEGIN would hold nothing until the first
        // write.
        holder_->exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    holder_->exec(QStringLiteral("BEGIN"));
    // The table and condition go in as text; only the values in `params` are bound.
    holder_->exec(QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE").arg(table, where), params);
}

HeldRow::~HeldRow() = default;

// Closing the connection ends its transaction on both engines.
void HeldRow::release() { holder_.reset(); }

HeldTable::HeldTable(const db::ConnectionSettings& settings, const QString& table, const QString& mode)
    : holder_(settings) {
    if (holder_.engine() == db::Engine::SQLite) {
        holder_.exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    holder_.exec(QStringLiteral("BEGIN"));
    holder_.exec(QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(table, mode));
}

}  // namespace morva::test
