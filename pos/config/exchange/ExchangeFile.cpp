/*
 * Writes query rows to a tagged text file and reads such a file back into records. A row becomes a
 * registro block with one line for each non-empty column, escaped and stored in Windows-1252;
 * reading turns the file into trimmed lines and lays their fields over a set of defaults. The
 * format depends on one field per line, which is why line breaks inside values are escaped.
 */
#include "pos/config/exchange/ExchangeFile.h"

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <stdexcept>

#include "common/Cp1252.h"
#include "common/Decimal.h"
#include "common/PlainText.h"
#include "common/PrivateFiles.h"

namespace morva::config {
namespace {

// Runs parallel to kEscaped: the same index gives the escape and its character. escapeAt counts
// five entries and escapeExchange uses the positions directly, so a change here has to be made in
// those places too.
const QString kEscapes[] = {QStringLiteral("&lt;"), QStringLiteral("&gt;"), QStringLiteral("&#13;"),
                            QStringLiteral("&#10;"), QStringLiteral("&amp;")};
const QChar kEscaped[] = {QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char('&')};

// The escape that starts at `at`, or -1.
int escapeAt(const QString& text, qsizetype at) {
    for (int i = 0; i < 5; ++i)
        if (QStringView(text).mid(at).startsWith(kEscapes[i])) return i;
    return -1;
}

QByteArray bytes(const QString& text) { return QByteArray::fromStdString(cp1252::fromUtf8(text.toStdString())); }

}  // namespace

// Null gives an empty text, which the writer leaves out, so the reader falls back on its default
// for that column.
QString exchangeText(const QVariant& value, db::ColumnType type) {
    if (value.isNull()) return {};
    switch (type) {
    case db::ColumnType::Bit:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case db::ColumnType::Double:
    case db::ColumnType::Currency:
        return QString::fromStdString(plainText(value.toDouble()));
    case db::ColumnType::AutoIncrement:
    case db::ColumnType::Long:
        return QString::number(value.toLongLong());
    case db::ColumnType::DateTime: {
        // A date that arrives as text is cut to 19 characters, the length of the pattern, which
        // drops fractions of a second. Text that still does not parse is passed on unchanged.
        const QDateTime at = value.userType() == QMetaType::QDateTime
                                 ? value.toDateTime()
                                 : QDateTime::fromString(value.toString().left(19),
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : value.toString();
    }
    case db::ColumnType::Text:
    case db::ColumnType::LongText:
        break;
    }
    return value.toString();
}

QString escapeExchange(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // An ampersand is escaped only where it would read as the start of an escape. "R&D" stays
        // as it is, but an ampersand followed by "lt;" is escaped, so that reading returns those
        // four characters and not a less-than sign.
        if (c == QLatin1Char('&')) out += escapeAt(value, i) >= 0 ? kEscapes[4] : QStringLiteral("&");
        else if (c == QLatin1Char('<')) out += kEscapes[0];
        else if (c == QLatin1Char('>')) out += kEscapes[1];
        else if (c == QLatin1Char('\r')) out += kEscapes[2];
        else if (c == QLatin1Char('\n')) out += kEscapes[3];
        else out += c;
    }
    return out;
}

QString unescapeExchange(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // Decodes in a single pass: the index jumps over the whole escape, so a decoded ampersand
        // is not combined with the text after it. An ampersand that starts no known escape is
        // copied.
        const int escape = text[i] == QLatin1Char('&') ? escapeAt(text, i) : -1;
        if (escape < 0) {
            out += text[i++];
        } else {
            out += kEscaped[escape];
            i += kEscapes[escape].size();
        }
    }
    return out;
}

// Columns are matched by position: columns[i] names and types query.value(i), so the query must
// select them in that order.
void EscribirArchivoIntercambio(QSqlQuery& query, const QList<ExchangeColumn>& columns, const QString& prefix,
                                const ExchangeProgress& progress) {
    // The rows are collected first because the progress calls need their total.
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i) values << query.value(i);
        rows << values;
    }
    QByteArray text;
    int done = 0;
    for (const QVariantList& values : rows) {
        text += "\t<registro>\r\n";
        for (int i = 0; i < columns.size(); ++i) {
            const QString value = exchangeText(values[i], columns[i].type);
            if (value.isEmpty()) continue;
            // Both texts go into one arg call, so a value that itself contains "%1" is not filled
            // in again.
            text += bytes(QStringLiteral("\t<%1>%2</%1>\r\n").arg(columns[i].name, escapeExchange(value)));
        }
        text += "\r\n\t</registro>\r\n\r\n";
        if (progress) progress(++done, int(rows.size()));
    }
    const QString path = prefix + QStringLiteral(".morvaxml");
    try {
        privatefiles::writeFile(path.toStdString(), text.toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        throw std::runtime_error(QStringLiteral("No se pudo escribir %1: %2")
                                     .arg(path, QString::fromStdString(error.code().message()))
                                     .toStdString());
    }
}

QStringList exchangeLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromStdString(cp1252::toUtf8(file.readAll().toStdString()));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The split leaves an empty piece after the final line feed, and an empty file gives just that
    // piece, so it ends as no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Removes the carriage returns and the indenting tab; blanks between a field's tags are kept.
    for (QString& line : lines) line = line.trimmed();
    return lines;
}

std::optional<std::pair<QString, QString>> exchangeField(const QString& line, const ExchangeRecord& defaults) {
    // Only the keys of `defaults` are looked for, so a field it does not list is ignored. Tags are
    // stripped before unescaping; the other way round, a less-than sign in the value could be
    // taken for a tag.
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        if (line.contains(QLatin1Char('<') + it.key() + QLatin1Char('>')))
            return std::pair{it.key(), unescapeExchange(QString::fromStdString(text::StripTags(line.toStdString())))};
    return std::nullopt;
}

void readExchangeRecords(const QStringList& lines, const ExchangeRecord& defaults,
                         const std::function<void(const ExchangeRecord&)>& apply, const ExchangeProgress& progress) {
    ExchangeRecord current = defaults;
    int done = 0;
    for (const QString& line : lines) {
        // A record is handed over at its closing line, so one cut off before that line is not
        // applied.
        if (line.contains(QLatin1String("</registro>"))) {
            apply(current);
        } else if (line.contains(QLatin1String("<registro>"))) {
            // Starting again from the defaults keeps a field missing in this record from taking
            // the value of the one before.
            current = defaults;
        } else if (const std::optional<std::pair<QString, QString>> field = exchangeField(line, defaults)) {
            current[field->first] = field->second;
        }
        // Counts lines, blank ones included, and not records.
        if (progress) progress(++done, int(lines.size()));
    }
}

}  // namespace morva::config
