#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

#include "schema/Manifest.h"

class QSqlQuery;

namespace morva::config {

// The exchange files branches share (".morvaxml"): Windows-1252, CR LF, a
// sequence of records, one "<Field>value</Field>" line per non-empty field.

// A record as read: field name -> value.
using ExchangeRecord = QHash<QString, QString>;

// Called after each record or line: done so far, of `total`.
using ExchangeProgress = std::function<void(int done, int total)>;

// A value as the files write it: numbers with ".", booleans "True"/"False",
// dates "yyyy-mm-dd HH:MM:SS", text as it stands.
QString exchangeText(const QVariant& value, db::ColumnType type);

// "<", ">", CR and LF would break a line or a tag: they travel as "&lt;",
// "&gt;", "&#13;" and "&#10;". "&" becomes "&amp;" only where it begins one
// of these or "&amp;", so that every other value reads the same with the
// readers that unescape nothing.
QString escapeExchange(const QString& value);
QString unescapeExchange(const QString& text);

// A field of the records: its name as the files spell it and its type.
struct ExchangeColumn {
    QString name;
    db::ColumnType type = db::ColumnType::Text;
};

// Writes every row of `query` (whose columns are `columns`, in order) to
// `prefix` + ".morvaxml", replacing the file. Throws std::runtime_error when
// the file cannot be written.
void EscribirArchivoIntercambio(QSqlQuery& query, const QList<ExchangeColumn>& columns, const QString& prefix,
                                const ExchangeProgress& progress = {});

// The lines of a file, each trimmed, in order; none when there is no file.
QStringList exchangeLines(const QString& path);

// The field one line of a record sets, among the fields of `defaults`: its
// name and its value (tags removed, escapes undone); none for other lines.
std::optional<std::pair<QString, QString>> exchangeField(const QString& line, const ExchangeRecord& defaults);

// Walks `lines` as the merge reads them: a line holding "<registro>" starts
// a record with `defaults`, a line with one of the `tags` sets that field
// (tags removed, escapes undone), and a line holding "</registro>" hands the
// record to `apply`. `progress` hears of each line.
void readExchangeRecords(const QStringList& lines, const ExchangeRecord& defaults,
                         const std::function<void(const ExchangeRecord&)>& apply,
                         const ExchangeProgress& progress = {});

}  // namespace morva::config
