/*
 * Opens one SQLite or PostgreSQL connection and runs statements on it, turning driver errors into
 * exceptions. Statements go through exec() or a Prepared, which check bound doubles first, and
 * fail() marks the errors that transaction() may answer with another try. Lock waits share
 * waitStart_: busyHandler() and retries begin or continue a wait through noteWait(), and endWait()
 * closes it. depth_ changes only in begin(), commit() and rollback(), and lets nested work join
 * the outer transaction.
 */
#include "schema/Database.h"

#include "common/Decimal.h"
#include "common/PrivateFiles.h"
#include "schema/OutOfRange.h"
#include "schema/SqliteUnicode.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <atomic>

namespace morva::db {
namespace {

// Qt keeps connections by name, and adding a second one under a used name would replace the first.
QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("morva_%1").arg(++counter);
}

// The PostgreSQL codes are a serialization failure, a deadlock, and a lock not granted within
// lock_timeout.
bool isRetryable(Engine engine, const QString& code) {
    if (engine == Engine::PostgreSQL)
        return code == QLatin1String("40001") || code == QLatin1String("40P01") || code == QLatin1String("55P03");
    // SQLITE_BUSY, SQLITE_LOCKED and their extended codes.
    static const QStringList busy = {"5", "6", "261", "262", "517"};
    return busy.contains(code);
}

// A double bound to a write must be a figure a column holds; a statement that
// only reads stores nothing, so a search may compare with any figure.
bool holdable(const QVariant& value, const QString& sql) {
    const int type = value.typeId();
    if ((type != QMetaType::Double && type != QMetaType::Float) || value.isNull()) return true;
    // A text that starts with anything but SELECT counts as a write, WITH included.
    return storable(value.toDouble(), Sign::Any) ||
           sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

// Binds `value` at `at` (a placeholder's name or position); a figure no column
// holds fails the statement before it runs.
template <class At>
void bindChecked(QSqlQuery& query, const At& at, const QVariant& value, const QString& sql) {
    if (!holdable(value, sql)) throw OutOfRange(kBoundOutOfRange);
    query.bindValue(at, value);
}

}  // namespace

Database::Database(const ConnectionSettings& settings)
    : settings_(settings), dialect_(settings.engine), connectionName_(nextConnectionName()) {
    if (settings.engine == Engine::SQLite) {
        // SQLite makes a missing file with the umask, and its journal files take that mode.
        if (!settings.readOnly && !settings.path.isEmpty() && settings.path != QLatin1String(":memory:") &&
            !QFileInfo::exists(settings.path))
            privatefiles::prepareFile(settings.path.toStdString());
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db_.setDatabaseName(settings.path);
        if (settings.readOnly) db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    } else {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
        db_.setHostName(settings.host);
        db_.setPort(settings.port);
        db_.setDatabaseName(settings.database);
        db_.setUserName(settings.user);
        db_.setPassword(settings.password);
        db_.setConnectOptions(QStringLiteral("connect_timeout=5"));
    }
    if (!db_.open()) {
        // The error is copied first, because the handle must be dropped before removeDatabase(),
        // which expects no user of the connection to remain.
        const QSqlError error = db_.lastError();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw DbError(error.text(), error.nativeErrorCode());
    }
    if (settings.engine == Engine::SQLite) {
        // SQLite keeps functions and collations per connection, so this is repeated for each one.
        if (!installUnicodeCaseFolding(db_))
            throw DbError(QStringLiteral("No fue posible preparar la comparación de textos de SQLite"));
        // Waits for another connection's lock in small steps, so that the wait can be shown.
        const QVariant handle = db_.driver()->handle();
        // SQLite hands `this` back at each call, so the object must stay at its address while the
        // connection is open.
        sqlite3_busy_handler(*static_cast<sqlite3* const*>(handle.constData()), &Database::busyHandler, this);
        // Setting WAL mode can write to the file, so a read-only connection skips it.
        if (!settings.readOnly) {
            exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
    } else {
        exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
        exec(QStringLiteral("SET DateStyle TO 'ISO, YMD'"));
        exec(QStringLiteral("SET client_min_messages TO warning"));
        applyLockWait();
        const QString application = settings.applicationName.isEmpty() ? QCoreApplication::applicationName()
                                                                       : settings.applicationName;
        // set_config() takes a bound value, which SET does not; false keeps the setting for the
        // session rather than for one transaction.
        exec(QStringLiteral("SELECT set_config('application_name', :name, false)"), {{"name", application}});
        if (!settings.schema.isEmpty()) {
            // The schema name comes from our own settings, never from a user;
            // it is still checked before it reaches the statement.
            for (QChar c : settings.schema)
                if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
                    throw DbError(QStringLiteral("Nombre de esquema inválido: %1").arg(settings.schema));
            exec(QStringLiteral("SET search_path TO %1, public").arg(settings.schema));
        }
    }
}

Database::~Database() {
    prepared_.clear();  // their queries go before the connection
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

// The error carries the first 200 characters of the statement and this connection's name, by which
// transaction() tells its own failures from those of another connection.
void Database::fail(const QSqlError& error, const QString& sql) const {
    const QString code = error.nativeErrorCode();
    // The server's numeric or integer overflow of a figure it computed.
    if (engine() == Engine::PostgreSQL && code == QLatin1String("22003")) throw OutOfRange(kComputedOutOfRange);
    throw DbError(error.text() + QStringLiteral(" [") + sql.left(200) + QLatin1Char(']'), code,
                  isRetryable(engine(), code), connectionName_);
}

std::chrono::milliseconds Database::lockWait() const {
    if (settings_.lockWait.count() > 0) return settings_.lockWait;
    return engine() == Engine::SQLite ? kBusyWait : kLockWait;
}

// SQLite needs nothing here: busyHandler() asks lockWait() at every call.
void Database::applyLockWait() {
    if (engine() == Engine::PostgreSQL) exec(QStringLiteral("SET lock_timeout TO %1").arg(lockWait().count()));
}

void Database::setLockWait(std::chrono::milliseconds wait) {
    settings_.lockWait = wait;
    applyLockWait();
}

QSqlQuery Database::exec(const QString& sql, const QVariantMap& params) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    bool done = false;
    if (params.isEmpty()) {
        done = query.exec(sql);
    } else {
        if (!query.prepare(sql)) fail(query.lastError(), sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            bindChecked(query, QLatin1Char(':') + it.key(), it.value(), sql);
        done = query.exec();
    }
    // Inside a transaction the wait goes on over its tries and is closed when transaction() ends.
    if (!inWork_) endWait();
    if (!done) fail(query.lastError(), sql);
    return query;
}

// SQLite calls this when another connection's lock is in the way; `count` is 0 at the first call
// of a wait. Returning 1 tries again and 0 gives up with a busy error. With the default 10000 ms
// and steps of 20 ms, that is at most about 500 sleeps.
int Database::busyHandler(void* self, int count) {
    auto* db = static_cast<Database*>(self);
    const Clock::time_point now = Clock::now();
    if (count == 0) db->busySince_ = now;
    if (now - db->busySince_ >= db->lockWait()) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    db->noteWait(db->busySince_);
    return 1;
}

// Keeps the earliest start: if a first wait began at 0 s and a second one at 11 s, the observer
// hears 11 s and more, not a count from zero.
void Database::noteWait(Clock::time_point since) {
    if (!waitStart_) waitStart_ = since;
    if (observer_)
        observer_->waiting(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *waitStart_));
}

void Database::endWait() {
    if (!waitStart_) return;
    waitStart_.reset();
    if (observer_) observer_->waitOver();
}

// A failed prepare leaves prepared_ false, so the next run tries again. finish() drops the
// previous run's rows before new values are bound.
void Database::Prepared::prepareOnce() {
    if (!prepared_) {
        query_.setForwardOnly(true);
        if (!query_.prepare(sql_)) db_.fail(query_.lastError(), sql_);
        prepared_ = true;
    }
    query_.finish();
}

QSqlQuery& Database::Prepared::exec(const QVariantMap& params) {
    prepareOnce();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        bindChecked(query_, QLatin1Char(':') + it.key(), it.value(), sql_);
    if (!query_.exec()) db_.fail(query_.lastError(), sql_);
    return query_;
}

QSqlQuery& Database::Prepared::execPositional(const QVariantList& values) {
    prepareOnce();
    for (int i = 0; i < values.size(); ++i) bindChecked(query_, i, values[i], sql_);
    if (!query_.exec()) db_.fail(query_.lastError(), sql_);
    return query_;
}

// Keyed by the exact text. The returned reference stays valid as statements are added, since each
// lives in its own allocation.
Database::Prepared& Database::prepared(const QString& sql) {
    std::unique_ptr<Prepared>& statement = prepared_[sql];
    if (!statement) statement = std::make_unique<Prepared>(*this, sql);
    return *statement;
}

QVariant Database::scalar(const QString& sql, const QVariantMap& params) {
    QSqlQuery query = exec(sql, params);
    return query.next() ? query.value(0) : QVariant();
}

namespace {
// The map's keys serve both as column names and as placeholders, so they must be plain names. Keys
// A and B give INSERT INTO T (A, B) VALUES (:A, :B).
QString insertText(const QString& table, const QVariantMap& values) {
    QStringList columns, placeholders;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        placeholders << QLatin1Char(':') + it.key();
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
}
}  // namespace

void Database::insert(const QString& table, const QVariantMap& values) { exec(insertText(table, values), values); }

qint64 Database::insertReturningId(const QString& table, const QVariantMap& values) {
    QSqlQuery query = exec(insertText(table, values) + QStringLiteral(" RETURNING Id"), values);
    if (!query.next()) throw DbError(QStringLiteral("El alta no devolvió su número: %1").arg(table));
    return query.value(0).toLongLong();
}

// BEGIN IMMEDIATE takes SQLite's write lock at once, so a busy file fails here, before any work,
// and not when a read turns into a write. depth_ rises only once the transaction is open.
void Database::begin() {
    exec(engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    ++depth_;
}

// When COMMIT throws, depth_ is still raised; transaction() then calls rollback(), which lowers
// it.
void Database::commit() {
    exec(QStringLiteral("COMMIT"));
    --depth_;
}

// The result of ROLLBACK is not checked, so the error that led here is the one the caller gets.
void Database::rollback() {
    --depth_;
    QSqlQuery query(db_);
    query.exec(QStringLiteral("ROLLBACK"));
}

}  // namespace morva::db
