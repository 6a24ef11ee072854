/*
 * Forces one interleaving of two transactions on PostgreSQL with an advisory lock as a gate. The
 * control connection takes the lock, the first workstation's write fires a trigger that waits for
 * it, and the second is started once the first is seen waiting. When the second has ended or waits
 * too, the control connection unlocks and both threads are joined. Without a control connection
 * the two simply run in turn.
 */
#include "tests/support/Race.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace morva::test {
namespace {

// Polls `done` until it holds; a race that never gets there fails the test.
template <class Condition>
void waitUntil(const Condition& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the race did not reach its next step";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// One workstation on its thread: its connection, its backend and whether it ended.
struct Runner {
    // The racing thread writes these while the test's thread polls them. `failure` is no atomic,
    // so it is read only after the join.
    std::atomic<int> pid{0};
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread thread;

    void start(const db::ConnectionSettings& settings, const Race::Workstation& work, bool gated) {
        thread = std::thread([this, settings, work, gated] {
            try {
                auto db = std::make_unique<db::Database>(settings);
                if (db->engine() == db::Engine::PostgreSQL) {
                    // The gate and the other workstation's locks are waited for as long as the race takes.
                    db->exec(QStringLiteral("SET lock_timeout TO 0"));
                    // Set in the first's session alone; in others the setting is missing or not
                    // 'on', and the trigger lets them through.
                    if (gated) db->exec(QStringLiteral("SET morva.race_gate TO 'on'"));
                    pid = db->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
                }
                work(std::move(db));
            } catch (...) {
                // An exception leaving the thread's function would end the whole test program.
                failure = std::current_exception();
            }
            done = true;
        });
    }
};

}  // namespace

Race::Race(const db::ConnectionSettings& settings, const QString& table, const QString& event)
    : settings_(settings), table_(table) {
    if (settings.engine != db::Engine::PostgreSQL) return;
    control_ = std::make_unique<db::Database>(settings);
    // The gate's lock is named by the control connection's backend: no other test holds it.
    const QString key = control_->scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
    // Taking the lock is the wait; giving it back at once leaves the gate open for later writes of
    // the same transaction.
    control_->exec(QStringLiteral("CREATE OR REPLACE FUNCTION race_gate() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                  "BEGIN IF current_setting('morva.race_gate', true) = 'on' THEN "
                                  "PERFORM pg_advisory_lock(%1); PERFORM pg_advisory_unlock(%1); END IF; "
                                  "RETURN NULL; END $$")
                       .arg(key));
    // AFTER lets the write happen first, so the first already holds its row locks while it waits.
    control_->exec(
        QStringLiteral("CREATE TRIGGER race_gate AFTER %1 ON %2 FOR EACH STATEMENT EXECUTE FUNCTION race_gate()")
            .arg(event, table));
}

Race::~Race() {
    if (!control_) return;
    try {
        control_->exec(QStringLiteral("DROP TRIGGER IF EXISTS race_gate ON %1").arg(table_));
    } catch (const db::DbError&) {
        // The test's schema goes, and its trigger with it.
    }
}

void Race::run(const Workstation& first, const Workstation& second) {
    Runner a, b;
    if (!control_) {
        a.start(settings_, first, false);
        a.thread.join();
        b.start(settings_, second, false);
        b.thread.join();
    } else {
        // Must come before the first starts, or its write would pass the gate unhindered.
        control_->exec(QStringLiteral("SELECT pg_advisory_lock(pg_backend_pid())"));
        const auto waiting = [this](const Runner& runner) {
            // The pid is 0 until the runner has connected. An ungranted entry in pg_locks means
            // that backend is waiting.
            return runner.pid > 0 && control_->scalar(QStringLiteral("SELECT count(*) FROM pg_locks "
                                                                     "WHERE pid = :pid AND NOT granted"),
                                                      {{QStringLiteral("pid"), runner.pid.load()}})
                                             .toInt() > 0;
        };
        a.start(settings_, first, true);
        // A first that ends without writing the table also ends this wait.
        waitUntil([&] { return a.done || waiting(a); });
        b.start(settings_, second, false);
        waitUntil([&] { return b.done || waiting(b); });
        // Reached even when a wait ran out of time; the joins would otherwise hang on the closed
        // gate.
        control_->exec(QStringLiteral("SELECT pg_advisory_unlock(pg_backend_pid())"));
        a.thread.join();
        b.thread.join();
    }
    // Both threads are joined by now, as destroying a running one would end the program. If both
    // failed, the first's failure is the one thrown.
    if (a.failure) std::rethrow_exception(a.failure);
    if (b.failure) std::rethrow_exception(b.failure);
}

}  // namespace morva::test
