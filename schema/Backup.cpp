/*
 * Makes a checked copy of a database, with VACUUM INTO for SQLite and pg_dump for PostgreSQL.
 * backupDatabase writes to a temporary path, has verifyBackup read that copy back, and only then
 * commits it under the target name. Both server tools run as child processes with the same time
 * limit. deletionBackupPath only works out a dated name and creates nothing, so its result still
 * has to be passed on as the target.
 */
#include "schema/Backup.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "common/MexicanFormat.h"
#include "common/PrivateFiles.h"

namespace morva::db {
namespace {

// In milliseconds, as waitForFinished expects: 30 minutes for each run of a tool.
constexpr int kToolTimeoutMs = 30 * 60 * 1000;

QString processOutput(QProcess& process) { return QString::fromLocal8Bit(process.readAllStandardError()).trimmed(); }

// An empty pgDump means that server backups are switched off, and a program that cannot be found
// gives the same error.
void dumpServer(Database& db, const QString& target, const QString& pgDump) {
    const QString program = pgDump.isEmpty() ? QString() : QStandardPaths::findExecutable(pgDump);
    if (program.isEmpty()) throw DbError(QStringLiteral("El respaldo del servidor no está habilitado"));
    const ConnectionSettings& s = db.settings();
    // Passed as a list, so no shell splits or interprets the values. --no-password makes pg_dump
    // fail at once when the password is not accepted, where a prompt would wait for an answer. The
    // custom format is one that pg_restore can list, which listsDump relies on.
    QStringList arguments = {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                             QStringLiteral("--host"),          s.host,
                             QStringLiteral("--port"),          QString::number(s.port),
                             QStringLiteral("--username"),      s.user,
                             QStringLiteral("--file"),          target};
    if (!s.schema.isEmpty()) arguments << QStringLiteral("--schema") << s.schema;
    arguments << QStringLiteral("--dbname") << s.database;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Handed over in the environment because command-line arguments show up in process listings.
    environment.insert(QStringLiteral("PGPASSWORD"), s.password);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished is false on a timeout and also when the program did not start. The exit code
    // means something only after a normal exit, so a crash is tested first.
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw DbError(QStringLiteral("pg_dump falló: %1").arg(processOutput(process)));
}

// pg_restore --list reads the table of contents from the file itself and needs no server. Without
// pg_restore the answer is false, so a server backup needs both tools or it is rejected.
bool listsDump(const QString& path) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
    if (program.isEmpty()) return false;
    QProcess process;
    process.start(program, {QStringLiteral("--list"), path});
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    // A dump can be well formed and still hold the wrong schema or nothing, so one table of the
    // application must appear in the list.
    return process.readAllStandardOutput().contains("tbl_app_configuracion");
}

bool opensSound(const QString& path) {
    // Checked first because SQLite by default creates a missing database when it is opened.
    if (!QFileInfo(path).isFile()) return false;
    try {
        ConnectionSettings settings;
        settings.path = path;
        Database copy(settings);
        if (copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok")) return false;
        // The value is not used. The query is there to throw when the table or its columns are
        // missing, since an empty database also passes the integrity check.
        copy.scalar(QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = 12"));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace

void backupDatabase(Database& db, const QString& target, const QString& pgDump) {
    // Written private beside its name (VACUUM INTO takes the empty file,
    // pg_dump --file keeps its mode) and named only once it passed its check:
    // no copy is ever readable by others, and none is left half made.
    try {
        privatefiles::Replacement copy(target.toStdString());
        const QString written = QString::fromStdString(copy.path().string());
        if (db.engine() == Engine::PostgreSQL) dumpServer(db, written, pgDump);
        else db.exec(QStringLiteral("VACUUM INTO :target"), {{"target", written}});
        // The check reads the temporary file, while the message names the target, the only path
        // the caller knows.
        if (!verifyBackup(db.engine(), written))
            throw DbError(QStringLiteral("El respaldo %1 no pasó su revisión").arg(target));
        copy.commit();
    } catch (const std::filesystem::filesystem_error& error) {
        throw DbError(
            QStringLiteral("No se puede crear el respaldo %1: %2").arg(target, QString::fromLocal8Bit(error.what())));
    }
}

// 5 March 2024 at 14:07:09.042 gives 05, the month abbreviation, then 2024_14_07_09_042. The
// milliseconds keep two backups made within one second apart.
QString deletionBackupPath(const Database& db, const QString& serverFolder, const QDateTime& now) {
    const QDate day = now.date();
    const QTime time = now.time();
    const QString stamp = QStringLiteral("%1_%2_%3_%4")
                              .arg(day.toString(QStringLiteral("dd")),
                                   QString::fromStdString(mx::monthAbbreviation(day.month())),
                                   QString::number(day.year()), time.toString(QStringLiteral("hh_mm_ss_zzz")));
    const ConnectionSettings& s = db.settings();
    // serverFolder counts only for PostgreSQL. A SQLite backup goes beside its database file.
    if (db.engine() == Engine::PostgreSQL)
        return QDir(serverFolder).filePath(s.database + QLatin1Char('_') + stamp + QStringLiteral(".res"));
    const QFileInfo file(s.path);
    QString stem = file.fileName();
    // Only a final .db is dropped, in either case: "Ventas.DB" becomes "Ventas", while
    // "datos.sqlite" keeps its whole name before the stamp.
    if (stem.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) stem.chop(3);
    return file.dir().filePath(stem + QLatin1Char('_') + stamp + QStringLiteral(".res"));
}

// The engine must be the one that wrote the file, since a pg_dump archive does not open as a
// SQLite database, nor the reverse.
bool verifyBackup(Engine engine, const QString& path) {
    return engine == Engine::PostgreSQL ? listsDump(path) : opensSound(path);
}

}  // namespace morva::db
