#include "schema/ProductNameIndex.h"

#include <QLoggingCategory>
#include <QSqlQuery>
#include <QStringList>
#include <utility>
#include <vector>

#include "schema/Database.h"

namespace morva::db {
namespace {

Q_LOGGING_CATEGORY(lcSchema, "morva.schema")

constexpr int kTrigram = 3;
const QString kServerIndex = QStringLiteral("ix_productos_nombre_trigramas");

bool exists(Database& db, const QString& sql, const QVariantMap& params) { return db.scalar(sql, params).toInt() > 0; }

bool sqliteHas(Database& db, const char* type, const QString& name) {
    return exists(
        db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = :type AND name = :name COLLATE NOCASE"),
        {{QStringLiteral("type"), QString::fromLatin1(type)}, {QStringLiteral("name"), name}});
}

QString deleteTrigger() { return QLatin1String(kProductNameTrigrams) + QStringLiteral("_ad"); }

// The triggers that keep the trigram table in step with every writer of the
// products, by name and body.
std::vector<std::pair<QString, QString>> nameTriggers() {
    const QString fts = QString::fromLatin1(kProductNameTrigrams);
    const QString insertNew = QStringLiteral("INSERT INTO %1 (rowid, Nombre) VALUES (new.Id, new.Nombre);").arg(fts);
    const QString deleteOld =
        QStringLiteral("INSERT INTO %1 (%1, rowid, Nombre) VALUES ('delete', old.Id, old.Nombre);").arg(fts);
    return {
        {fts + QStringLiteral("_ai"), QStringLiteral("AFTER INSERT ON tbl_app_productos BEGIN ") + insertNew},
        {deleteTrigger(), QStringLiteral("AFTER DELETE ON tbl_app_productos BEGIN ") + deleteOld},
        {fts + QStringLiteral("_au"),
         QStringLiteral("AFTER UPDATE OF Id, Nombre ON tbl_app_productos BEGIN ") + deleteOld + insertNew},
    };
}

void createSqliteIndex(Database& db) {
    if (!sqliteHas(db, "table", QStringLiteral("tbl_app_productos"))) return;
    const QString fts = QString::fromLatin1(kProductNameTrigrams);
    const bool tableWasThere = sqliteHas(db, "table", fts);
    if (!tableWasThere)
        db.exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(Nombre, content='tbl_app_productos', "
                               "content_rowid='Id', tokenize='trigram')")
                    .arg(fts));
    const bool triggersWereThere = createProductNameTriggers(db);
    // A new table, or names changed while a trigger was missing (an upgrade
    // that rebuilt the products table drops its triggers): read every name.
    if (!tableWasThere || !triggersWereThere) reindexProductNames(db);
}

void createServerIndex(Database& db) {
    if (db.scalar(QStringLiteral("SELECT to_regclass('tbl_app_productos')")).isNull()) return;
    if (exists(db,
               QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                              "AND indexname = :name"),
               {{QStringLiteral("name"), kServerIndex}}))
        return;
    if (!exists(db, QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_trgm'"), {})) {
        // A refusal must not undo the rest of the caller's transaction.
        db.exec(QStringLiteral("SAVEPOINT trigramas"));
        try {
            db.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
            db.exec(QStringLiteral("RELEASE SAVEPOINT trigramas"));
        } catch (const DbError& refused) {
            db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT trigramas"));
            db.exec(QStringLiteral("RELEASE SAVEPOINT trigramas"));
            qCWarning(lcSchema).noquote()
                << "La búsqueda de productos por nombre queda sin índice: el servidor no instaló pg_trgm:"
                << refused.message();
            return;
        }
    }
    // The operator class is named with the extension's schema, which need not be on the search path.
    const QString schema = db.scalar(
                                 QStringLiteral("SELECT quote_ident(n.nspname) FROM pg_extension e JOIN pg_namespace n "
                                                "ON n.oid = e.extnamespace WHERE e.extname = 'pg_trgm'"))
                               .toString();
    db.exec(QStringLiteral("CREATE INDEX %1 ON tbl_app_productos USING gin ((Nombre::text) %2.gin_trgm_ops)")
                .arg(kServerIndex, schema));
}

// The runs of literal text between the pattern's wildcards.
QStringList literalRuns(const QString& pattern) {
    QStringList runs;
    QString run;
    for (QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            if (!run.isEmpty()) runs << run;
            run.clear();
        } else {
            run += c;
        }
    }
    if (!run.isEmpty()) runs << run;
    return runs;
}

}  // namespace

bool createProductNameTriggers(Database& db) {
    bool allThere = true;
    for (const auto& [name, body] : nameTriggers()) {
        if (sqliteHas(db, "trigger", name)) continue;
        allThere = false;
        db.exec(QStringLiteral("CREATE TRIGGER %1 %2 END").arg(name, body));
    }
    return allThere;
}

void reindexProductNames(Database& db) {
    const QString fts = QString::fromLatin1(kProductNameTrigrams);
    db.exec(QStringLiteral("INSERT INTO %1 (%1) VALUES ('delete-all')").arg(fts));
    // FTS5 writes out the entries it holds whenever a row comes below the one
    // before; its own 'rebuild' reads the names through their index, in name
    // order, and so writes a segment for almost every row.
    db.exec(
        QStringLiteral("INSERT INTO %1 (rowid, Nombre) SELECT Id, Nombre FROM tbl_app_productos ORDER BY Id").arg(fts));
}

void dropProductNameTriggers(Database& db) {
    for (const auto& [name, body] : nameTriggers()) db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
}

void dropProductNameDeleteTrigger(Database& db) {
    db.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + deleteTrigger());
}

void createProductNameIndex(Database& db) {
    db.transaction([&] {
        if (db.engine() == Engine::SQLite) createSqliteIndex(db);
        else createServerIndex(db);
    });
}

NameCondition productNameLike(const Dialect& dialect, const QString& alias, const QString& pattern) {
    NameCondition c;
    c.params.insert(QStringLiteral("nombre"), pattern);
    const QStringList runs = literalRuns(pattern);
    QStringList phrases;
    for (QString run : runs)
        if (run.toUcs4().size() >= kTrigram)
            phrases << QLatin1Char('"') + run.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    c.indexed = !phrases.isEmpty();
    if (dialect.engine() == Engine::PostgreSQL) {
        // The expression of the index; ILIKE folds case as citext does.
        c.sql = QStringLiteral("%1.Nombre::text ILIKE :nombre").arg(alias);
        return c;
    }
    c.sql = dialect.likeCi(alias + QStringLiteral(".Nombre"), QStringLiteral(":nombre"));
    if (!c.indexed) return c;
    const QString fts = QLatin1String(kProductNameTrigrams);
    c.params.insert(QStringLiteral("nombreTrigramas"), phrases.join(QStringLiteral(" AND ")));
    const QString matches = QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH :nombreTrigramas").arg(fts);
    // A text without wildcards is one phrase, which the trigrams match
    // exactly, letter case folded; otherwise they narrow the rows and the
    // LIKE keeps the exact matching.
    if (runs.size() == 1 && pattern == QLatin1Char('%') + runs.first() + QLatin1Char('%')) {
        c.params.remove(QStringLiteral("nombre"));
        c.sql = QStringLiteral("%1.Id IN (%2)").arg(alias, matches);
        c.countSql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1 MATCH :nombreTrigramas").arg(fts);
        return c;
    }
    c.sql = QStringLiteral("%1.Id IN (%2) AND ").arg(alias, matches) + c.sql;
    return c;
}

}  // namespace morva::db
