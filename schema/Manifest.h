#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace morva::db {

enum class ColumnType { AutoIncrement, Long, Double, Currency, Bit, DateTime, Text, LongText };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int length = 0;  // TEXT(n) only
};

struct Table {
    QString name;
    QList<Column> columns;
    QString key;  // the key column, empty when the table has none

    // Case-insensitive lookup, as both engines compare names.
    const Column* column(QStringView name) const;
};

// Every table of the schema, in its column order, read once from the shipped
// manifest.
class Manifest {
public:
    static const Manifest& get();

    const QList<Table>& tables() const { return tables_; }
    // Case-insensitive; nullptr when unknown.
    const Table* table(QStringView name) const;
    // As table(), but an unknown name throws DbError.
    const Table& require(QStringView name) const;

    // Parses the manifest text: one "table<TAB>column<TAB>type<TAB>key" line per
    // column, in order; '#' starts a comment line. Throws DbError on a bad line.
    static Manifest parse(const QString& text);

private:
    QList<Table> tables_;
};

}  // namespace morva::db
