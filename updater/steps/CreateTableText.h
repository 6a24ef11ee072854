#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace morva::updater {

// A CREATE TABLE statement as SQLite keeps it, cut into its definitions,
// each as written, so that a table made anew can carry them word for word.
struct CreateTableText {
    // A foreign key of `columns` onto `parentColumns` of `parent` (all
    // unquoted); no parent columns name the parent's key. It stands in its
    // definition from `start` to `end`, its CONSTRAINT name included.
    struct ForeignKey {
        QStringList columns;
        QString parent;
        QStringList parentColumns;
        qsizetype start = 0;
        qsizetype end = 0;
    };
    struct Column {
        QString name;         // unquoted
        QString definition;   // the whole definition, name first
        QString constraints;  // what follows the type: NOT NULL, DEFAULT, AS (...), ...
        QList<ForeignKey> foreignKeys;
    };
    struct Constraint {
        QString definition;
        QStringList keyColumns;  // unquoted, of a PRIMARY KEY or UNIQUE constraint
        bool primaryKey = false;
        QList<ForeignKey> foreignKeys;  // of a FOREIGN KEY constraint: the whole definition
    };
    QList<Column> columns;
    QList<Constraint> constraints;  // the table's own, after its columns

    // The statement's table definitions, in its order; empty for text that is
    // no CREATE TABLE with a list of columns.
    static CreateTableText parse(const QString& sql);
};

// A name read from the engine's catalogue, quoted for a statement.
QString quotedName(QString name);

// `text` with its blanks and comments made single blanks and its words in
// capitals, quoted names and strings as written: for comparing definitions.
QString normalizedSql(const QString& text);

}  // namespace morva::updater
