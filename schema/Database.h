#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>

#include "schema/DbError.h"
#include "schema/Dialect.h"
#include "schema/Engine.h"

namespace morva::db {

// Where a database is. For SQLite only `path` matters; for PostgreSQL the
// server fields. `schema`, when set, is put first on the search path.
struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString path;
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString schema;
    // PostgreSQL's application_name, by which the updater finds the program's
    // connections; empty is the running program's own name.
    QString applicationName;
    // SQLite only: the file is read and never written, journal included.
    bool readOnly = false;
    // How long a statement waits for a lock another connection holds before
    // its try fails; zero is the engine's own wait (Database::kBusyWait on
    // SQLite, Database::kLockWait on PostgreSQL).
    std::chrono::milliseconds lockWait{0};
};

// Told while a statement waits for a lock another connection holds, and once
// the wait is over, so that a screen can show that the program is waiting.
class WaitObserver {
public:
    virtual ~WaitObserver() = default;
    virtual void waiting(std::chrono::milliseconds waited) = 0;
    virtual void waitOver() = 0;
};

// One open connection. Statements take named parameters (":name" in the text,
// "name" in the map); a failure throws DbError. A double bound to a statement
// that writes must be a figure a column holds (finite, at most 15 whole
// digits): any other fails before the statement runs with OutOfRange, as does
// the server's overflow of a figure it computes.
class Database {
public:
    explicit Database(const ConnectionSettings& settings);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return dialect_.engine(); }
    const Dialect& dialect() const { return dialect_; }
    const ConnectionSettings& settings() const { return settings_; }
    QSqlDatabase& handle() { return db_; }

    QSqlQuery exec(const QString& sql, const QVariantMap& params = {});
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    // Inserts one row naming its columns; returns nothing.
    void insert(const QString& table, const QVariantMap& values);
    // Inserts one row and returns the `Id` the engine gave it.
    qint64 insertReturningId(const QString& table, const QVariantMap& values);

    // Runs `work` as one transaction. A busy database or a serialization
    // conflict raised on this connection rolls back and runs the whole of
    // `work` again, up to kMaxTries times; any other failure, and any failure
    // of another connection used inside `work`, rolls back and is rethrown.
    // Nested calls join the outer transaction.
    template <class Work>
    auto transaction(Work&& work) -> decltype(work());

    bool inTransaction() const { return depth_ > 0; }

    // Who hears of lock waits; null for nobody. A wait on SQLite lasts up to
    // kBusyWait per try; on PostgreSQL a statement gives up after kLockWait
    // and its transaction is tried again.
    void setWaitObserver(WaitObserver* observer) { observer_ = observer; }
    static constexpr std::chrono::milliseconds kBusyWait{10000};
    static constexpr std::chrono::milliseconds kLockWait{1000};
    // Changes the lock wait of this connection and of those opened later
    // from its settings().
    void setLockWait(std::chrono::milliseconds wait);

    // A statement prepared on its first run and run again with new values, for
    // work that repeats one statement many times (the lines of a sale). Fails
    // as exec() does. Lives no longer than its Database.
    class Prepared {
    public:
        Prepared(Database& db, QString sql) : db_(db), sql_(std::move(sql)), query_(db.handle()) {}
        QSqlQuery& exec(const QVariantMap& params);
        // For statements with positional placeholders ("?"), values in order.
        QSqlQuery& execPositional(const QVariantList& values);

    private:
        void prepareOnce();

        Database& db_;
        QString sql_;
        QSqlQuery query_;
        bool prepared_ = false;
    };

    static constexpr int kMaxTries = 10;

    // The connection's own statement for `sql`, prepared on its first run and
    // kept while the connection lives, for look-ups that run often with new
    // values. `sql` is a fixed text (values are bound, never pasted) that
    // names the columns it reads, so that no change of the schema changes
    // its result. The caller reads what it runs and finishes it before the
    // next statement: an unfinished read would hold the embedded engine's
    // snapshot.
    Prepared& prepared(const QString& sql);

private:
    using Clock = std::chrono::steady_clock;
    // A wait that began at `since` goes on; the observer hears of it.
    void noteWait(Clock::time_point since);
    void endWait();
    static int busyHandler(void* self, int count);

    void begin();
    void commit();
    void rollback();
    std::chrono::milliseconds lockWait() const;
    void applyLockWait();
    // An error made outside a statement names no connection and counts as ours.
    bool raisedHere(const DbError& error) const {
        return error.connection().isEmpty() || error.connection() == connectionName_;
    }
    [[noreturn]] void fail(const QSqlError& error, const QString& sql) const;

    ConnectionSettings settings_;
    Dialect dialect_;
    QString connectionName_;
    QSqlDatabase db_;
    int depth_ = 0;
    WaitObserver* observer_ = nullptr;
    std::optional<Clock::time_point> waitStart_;
    Clock::time_point busySince_;
    bool inWork_ = false;  // a transaction's tries are running: its waits are one wait
    std::map<QString, std::unique_ptr<Prepared>> prepared_;
};

template <class Work>
auto Database::transaction(Work&& work) -> decltype(work()) {
    if (depth_ > 0) return work();
    struct WaitEnd {
        Database& db;
        ~WaitEnd() {
            db.inWork_ = false;
            db.endWait();
        }
    } waitEnd{*this};
    inWork_ = true;
    const Clock::time_point started = Clock::now();
    for (int attempt = 1;; ++attempt) {
        bool begun = false;
        try {
            begin();
            begun = true;
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                commit();
                return;
            } else {
                auto result = work();
                commit();
                return result;
            }
        } catch (const DbError& error) {
            if (begun) rollback();
            if (!error.retryable() || !raisedHere(error) || attempt >= kMaxTries) throw;
            noteWait(started);
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
        } catch (...) {
            if (begun) rollback();
            throw;
        }
    }
}

}  // namespace morva::db
