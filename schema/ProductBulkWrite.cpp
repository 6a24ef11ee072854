#include "schema/ProductBulkWrite.h"

#include <QStringList>
#include <utility>

#include "schema/ProductNameIndex.h"

namespace morva::db {
namespace {

// The rows renamed, moved or deleted since the index was last in step, one
// note each: the first change of a row notes its name then (nothing for the
// Id a row moves to), which is what the index holds for it if it holds it.
const QString kNotes = QStringLiteral("product_names_pending");

QString fts() { return QString::fromLatin1(kProductNameTrigrams); }

QString noteOnce(const QString& id, const QString& nombre) {
    return QStringLiteral("INSERT INTO %1 SELECT %2, %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE Id = %2);")
        .arg(kNotes, id, nombre);
}
const QString kNewRow = QStringLiteral("new.Id"), kNoName = QStringLiteral("NULL");
const QString kOldRow = QStringLiteral("old.Id"), kOldName = QStringLiteral("old.Nombre");

// The temporary triggers that note the changes. A rename to the same text (an
// upsert of an unchanged row) needs no note. New rows get none either: a
// trigger on inserts would make SQLite keep a statement journal for each
// one, which costs about what the index saves.
std::pair<QString, QString> deleteNote() {
    return {kNotes + QStringLiteral("_ad"),
            QStringLiteral("AFTER DELETE ON main.tbl_app_productos BEGIN ") + noteOnce(kOldRow, kOldName)};
}
std::pair<QString, QString> updateNote() {
    return {kNotes + QStringLiteral("_au"),
            QStringLiteral("AFTER UPDATE OF Id, Nombre ON main.tbl_app_productos "
                           "WHEN new.Id IS NOT old.Id OR new.Nombre IS NOT old.Nombre COLLATE BINARY BEGIN ") +
                noteOnce(kOldRow, kOldName) + noteOnce(kNewRow, kNoName)};
}

void create(Database& db, const std::pair<QString, QString>& trigger) {
    db.exec(QStringLiteral("CREATE TEMP TRIGGER %1 %2 END").arg(trigger.first, trigger.second));
}
void drop(Database& db, const std::pair<QString, QString>& trigger) {
    db.exec(QStringLiteral("DROP TRIGGER temp.") + trigger.first);
}

bool sqliteHasTable(Database& db, const char* catalogue, const QString& name) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE type = 'table' AND name = :name")
                         .arg(QLatin1String(catalogue)),
                     {{QStringLiteral("name"), name}})
               .toInt() > 0;
}

// Whether this connection is holding back the index now.
bool deferring(Database& db) {
    return db.engine() == Engine::SQLite && sqliteHasTable(db, "sqlite_temp_master", kNotes);
}

// Whether a deferral starting now holds back the index: not inside another
// one, nor where there is no index (a database the program has not opened).
bool startsDeferring(Database& db) {
    return db.engine() == Engine::SQLite && !deferring(db) && sqliteHasTable(db, "sqlite_master", fts());
}

qint64 count(Database& db, const QString& rows) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) AS r").arg(rows)).toLongLong();
}

// FTS5 writes the entries it holds in memory out as a new segment whenever
// they pass its hash size, and merges those segments as it goes. A bulk fill
// held in larger runs writes and merges far fewer: about 40 % fewer
// instructions for 200,000 names, for some 20 MB more memory while a million
// are read. The setting is stored with the index, so it is set back within
// the transaction (after a failed fill, the rollback sets it back).
constexpr qint64 kDefaultHashSize = 1024 * 1024;
constexpr qint64 kBulkHashSize = 16 * kDefaultHashSize;

void setHashSize(Database& db, qint64 bytes) {
    db.exec(QStringLiteral("INSERT INTO %1 (%1, rank) VALUES ('hashsize', %2)").arg(fts()).arg(bytes));
}

template <class Fill>
void inLargeRuns(Database& db, Fill&& fill) {
    setHashSize(db, kBulkHashSize);
    fill();
    setHashSize(db, kDefaultHashSize);
}

}  // namespace

DeferredNameIndex::DeferredNameIndex(Database& db) : db_(db), deferred_(startsDeferring(db)) {
    if (!deferred_) return;
    highestId_ = db_.scalar(QStringLiteral("SELECT COALESCE(MAX(Id), 0) FROM tbl_app_productos")).toLongLong();
    dropProductNameTriggers(db_);
    db_.exec(QStringLiteral("CREATE TEMP TABLE %1 (Id INTEGER PRIMARY KEY, Nombre TEXT)").arg(kNotes));
    for (const auto& trigger : {deleteNote(), updateNote()}) create(db_, trigger);
}

void DeferredNameIndex::complete() {
    if (!deferred_) return;
    deferred_ = false;
    for (const auto& trigger : {deleteNote(), updateNote()}) drop(db_, trigger);
    inLargeRuns(db_, [this] { catchUp(); });
    db_.exec(QStringLiteral("DROP TABLE temp.") + kNotes);
    createProductNameTriggers(db_);
}

void DeferredNameIndex::catchUp() {
    // The index holds a row if its size table does: it has not changed since
    // the start, or since it was emptied.
    const QString indexed = QStringLiteral("SELECT id FROM %1_docsize").arg(fts());
    const QString stale =
        QStringLiteral("SELECT n.Id, n.Nombre FROM %1 n JOIN (%2) d ON d.id = n.Id").arg(kNotes, indexed);
    const qint64 entries = count(db_, indexed);
    const qint64 staleEntries = count(db_, stale);
    // Taking out or adding a name costs about what reading it again does.
    if (2 * staleEntries >= entries) {
        reindexProductNames(db_);
    } else {
        const QString noted = QStringLiteral(
                                  "SELECT p.Id, p.Nombre FROM tbl_app_productos p WHERE p.Id > %2 UNION ALL "
                                  "SELECT p.Id, p.Nombre FROM %1 n JOIN tbl_app_productos p ON p.Id = n.Id "
                                  "WHERE n.Id <= %2")
                                  .arg(kNotes)
                                  .arg(highestId_);
        const qint64 fresh = count(db_, noted);
        db_.exec(QStringLiteral("INSERT INTO %1 (%1, rowid, Nombre) SELECT 'delete', Id, Nombre FROM (%2) AS s")
                     .arg(fts(), stale));
        db_.exec(QStringLiteral("INSERT INTO %1 (rowid, Nombre) %2").arg(fts(), noted));
        // Rows added below the highest Id have no note: there are some when
        // the table holds more than the untouched entries and those added.
        if (count(db_, QStringLiteral("SELECT Id FROM tbl_app_productos")) > entries - staleEntries + fresh)
            db_.exec(QStringLiteral("INSERT INTO %1 (rowid, Nombre) SELECT p.Id, p.Nombre FROM tbl_app_productos p "
                                    "WHERE p.Id <= %2 AND NOT EXISTS (SELECT 1 FROM %1_docsize d WHERE d.id = p.Id) "
                                    "AND NOT EXISTS (SELECT 1 FROM %3 n WHERE n.Id = p.Id) ORDER BY p.Id")
                         .arg(fts())
                         .arg(highestId_)
                         .arg(kNotes));
    }
}

void emptyProducts(Database& db) {
    db.transaction([&] {
        if (db.engine() != Engine::SQLite || !sqliteHasTable(db, "sqlite_master", fts())) {
            db.exec(QStringLiteral("DELETE FROM tbl_app_productos"));
            return;
        }
        // A table without a delete trigger is emptied whole, not row by row;
        // the index is emptied with it, and nothing noted so far is left.
        // Alone, only the index's delete trigger gives way: the others stay
        // as they are, and nothing is left to bring up to date after.
        const bool deferred = deferring(db);
        const auto putBack = [&] {
            if (deferred) create(db, deleteNote());
            else createProductNameTriggers(db);
        };
        if (deferred) drop(db, deleteNote());
        else dropProductNameDeleteTrigger(db);
        try {
            db.exec(QStringLiteral("DELETE FROM tbl_app_productos"));
            if (deferred) db.exec(QStringLiteral("DELETE FROM temp.") + kNotes);
            db.exec(QStringLiteral("INSERT INTO %1 (%1) VALUES ('delete-all')").arg(fts()));
        } catch (...) {
            try {
                putBack();
            } catch (const DbError&) {
                // The transaction cannot go on: its rollback puts it back.
            }
            throw;
        }
        putBack();
    });
}

}  // namespace morva::db
