#include "schema/Dialect.h"

#include "schema/SqliteUnicode.h"

#include <QStringList>

namespace morva::db {

QString Dialect::boolean(bool value) const {
    if (engine_ == Engine::PostgreSQL) return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString Dialect::datePart(DatePart part, const QString& dateExpr) const {
    if (engine_ == Engine::PostgreSQL) {
        static const char* fields[] = {"DAY", "MONTH", "YEAR", "HOUR", "MINUTE"};
        return QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)")
            .arg(QLatin1String(fields[static_cast<int>(part)]), dateExpr);
    }
    static const char* formats[] = {"%d", "%m", "%Y", "%H", "%M"};
    return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)")
        .arg(QLatin1String(formats[static_cast<int>(part)]), dateExpr);
}

QString Dialect::addDays(const QString& dateExpr, const QString& daysExpr) const {
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("(CAST(%1 AS TIMESTAMP) + (%2) * INTERVAL '1 day')").arg(dateExpr, daysExpr);
    return QStringLiteral("datetime(%1, (%2) || ' days')").arg(dateExpr, daysExpr);
}

QString Dialect::addMonths(const QString& dateExpr, const QString& monthsExpr) const {
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("(CAST(%1 AS TIMESTAMP) + (%2) * INTERVAL '1 month')").arg(dateExpr, monthsExpr);
    // SQLite rolls 31 March minus one month over to 2 March; clamp the day to
    // the target month's last day, as a calendar (and PostgreSQL) does.
    const QString lastDay =
        QStringLiteral("CAST(strftime('%d', %1, 'start of month', ((%2) + 1) || ' months', '-1 day') AS INTEGER)")
            .arg(dateExpr, monthsExpr);
    return QStringLiteral(
               "datetime(%1, 'start of month', (%2) || ' months', "
               "(MIN(CAST(strftime('%d', %1) AS INTEGER), %3) - 1) || ' days', '+' || time(%1))")
        .arg(dateExpr, monthsExpr, lastDay);
}

QString Dialect::dateText(const QString& dateExpr) const {
    if (engine_ == Engine::PostgreSQL) return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(dateExpr);
    return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(dateExpr);
}

QString Dialect::day(const QString& dateExpr) const {
    if (engine_ == Engine::PostgreSQL) return QStringLiteral("CAST(%1 AS DATE)").arg(dateExpr);
    // Stored dates are "yyyy-MM-dd HH:mm:ss" text: the day is its start.
    return QStringLiteral("substr(%1, 1, 10)").arg(dateExpr);
}

namespace {

// A range's span of keys is read whole when its rows are at least this
// fraction of it; sparser rows are read one by one.
constexpr int kDenseSpan = 4;

}  // namespace

QString Dialect::datedRows(const QString& table, const QString& alias, const QString& column, const QString& from,
                           const QString& to) const {
    const QString range = QStringLiteral("%1 BETWEEN %2 AND %3").arg(column, from, to);
    if (engine_ == Engine::PostgreSQL) return QStringLiteral("%1 %2 WHERE %2.%3").arg(table, alias, range);
    // A range that holds every dated row of the table (two probes of the
    // date index tell) reads the table whole. Otherwise one walk of the date
    // index gives the range's span of keys and its number of rows; then the
    // span goes out whole, or each key alone. The table is read by key only:
    // an index SQLite would build on the fly for the caller's other
    // conditions serves it worse.
    return QStringLiteral(
               "(WITH whole AS MATERIALIZED (SELECT (SELECT MIN(%6) FROM %1) >= %7 AND (SELECT MAX(%6) FROM %1) <= %8"
               " AS yes),"
               " span AS MATERIALIZED (SELECT MIN(Id) AS lo, MAX(Id) AS hi, COUNT(*) AS n FROM %1 WHERE %2"
               " AND (SELECT NOT yes FROM whole))"
               " SELECT (SELECT MIN(Id) FROM %1) AS lo, (SELECT MAX(Id) FROM %1) AS hi FROM whole WHERE yes"
               " UNION ALL SELECT lo, hi FROM span WHERE hi - lo < %5 * n"
               " UNION ALL SELECT R.Id, R.Id FROM span CROSS JOIN %1 R WHERE span.hi - span.lo >= %5 * span.n"
               " AND R.%2) %3 CROSS JOIN %1 %4 NOT INDEXED WHERE %4.Id BETWEEN %3.lo AND %3.hi AND %4.%2")
        .arg(table, range, alias + QStringLiteral("_keys"), alias)
        .arg(kDenseSpan)
        .arg(column, from, to);
}

QString Dialect::numberText(const QString& numberExpr) const {
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("CAST(CAST(%1 AS DOUBLE PRECISION) AS TEXT)").arg(numberExpr);
    return QStringLiteral("CAST(%1 AS TEXT)").arg(numberExpr);
}

QString Dialect::round(const QString& numberExpr, int decimals) const {
    // PostgreSQL's round() of a double rounds half to even; its NUMERIC round
    // goes half away from zero on the 15-digit text, as the program does.
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), %2) AS DOUBLE PRECISION)").arg(numberExpr).arg(decimals);
    return QStringLiteral("ROUND(%1, %2)").arg(numberExpr).arg(decimals);
}

QString Dialect::iif(const QString& condition, const QString& whenTrue, const QString& whenFalse) const {
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(condition, whenTrue, whenFalse);
}

QString Dialect::concat(const QStringList& parts) const {
    return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

QString Dialect::likeCi(const QString& textExpr, const QString& patternExpr) const {
    if (engine_ == Engine::PostgreSQL) return QStringLiteral("%1 ILIKE %2").arg(textExpr, patternExpr);
    return QStringLiteral("%1 LIKE %2").arg(textExpr, patternExpr);
}

BoundCondition Dialect::equalsCi(const QString& textExpr, const QString& param, const QString& text) const {
    const QString placeholder = QLatin1Char(':') + param;
    if (engine_ == Engine::PostgreSQL) return {QStringLiteral("%1 = %2").arg(textExpr, placeholder), {{param, text}}};
    // The columns' indexes are in the built-in NOCASE, which folds only A-Z:
    // the text is searched there as each spelling NOCASE tells apart, and as
    // ranges once it has too many.
    const NocaseProbes probes = nocaseProbes(text, kMaxProbes);
    const QString nocase = textExpr + QStringLiteral(" COLLATE ") + QLatin1String(kSqliteTextCollation);
    // One spelling is the text itself, bound as given (a null text stays NULL).
    if (probes.ranges.isEmpty() && probes.exact.size() == 1)
        return {QStringLiteral("%1 = %2").arg(nocase, placeholder), {{param, text}}};
    BoundCondition condition;
    const auto bind = [&](const QString& value) {
        const QString name = condition.params.isEmpty() && probes.ranges.isEmpty()
                                 ? param
                                 : QStringLiteral("%1_%2").arg(param).arg(condition.params.size());
        condition.params.insert(name, value);
        return QLatin1Char(':') + name;
    };
    QStringList terms;
    if (!probes.ranges.isEmpty()) condition.params.insert(param, text);
    // SQLite cannot size a range of bound values; told it is narrow, it
    // searches the index rather than walking the table in key order.
    for (const NocaseRange& range : probes.ranges)
        terms << QStringLiteral("(likelihood(%1 >= %2, 0.001) AND likelihood(%1 <= %3, 0.001) AND %4 = %5 COLLATE %6)")
                     .arg(nocase, bind(range.from), bind(range.to), textExpr, placeholder,
                          QLatin1String(kLowercaseCollation));
    QStringList exact;
    for (const QString& spelling : probes.exact) exact << bind(spelling);
    if (exact.size() == 1) terms << QStringLiteral("%1 = %2").arg(nocase, exact.first());
    else if (!exact.isEmpty()) terms << QStringLiteral("%1 IN (%2)").arg(nocase, exact.join(QStringLiteral(", ")));
    condition.sql = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return condition;
}

QString Dialect::limit(int rows) const { return QStringLiteral(" LIMIT %1").arg(rows); }

QString Dialect::forUpdate() const { return engine_ == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString(); }

QString Dialect::indexNames() const {
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()");
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
}

QString Dialect::tableNames() const {
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()");
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'");
}

QString Dialect::restartNumbering(const QString& table) const {
    if (engine_ == Engine::PostgreSQL)
        return QStringLiteral("ALTER TABLE %1 ALTER COLUMN Id RESTART WITH 1").arg(table);
    return QStringLiteral("DELETE FROM sqlite_sequence WHERE name = '%1' COLLATE NOCASE").arg(table);
}

}  // namespace morva::db
