/*
 * Turns a QVariant into report text under a short spec: a kind and, after a colon, an optional
 * argument. formatValue checks the spec first, then reads the value as a number or a date and
 * passes it to the Mexican formatting helpers or to Qt. A bad spec throws, while a value that does
 * not suit its spec is shown as its own text. The public check and the formatter split a spec with
 * the same helper, so they agree on what is valid.
 */
#include "reporting/ValueFormat.h"

#include <QDateTime>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "reporting/ReportError.h"

namespace morva::report {
namespace {

struct Spec {
    QString kind;
    QString argument;
};

// Splits at the first colon only, so "date:HH:mm" keeps its later colon. The kind is lower-cased
// but the argument is not, because case matters in a date pattern: MM is the month and mm the
// minutes.
Spec split(const QString& spec) {
    const qsizetype colon = spec.indexOf(QLatin1Char(':'));
    if (colon < 0) return {spec.trimmed().toLower(), {}};
    return {spec.left(colon).trimmed().toLower(), spec.mid(colon + 1)};
}

// "money" and "money:" give 2 and "money:3" gives 3; "money:11" and "money:x" return false, and
// `decimals` must not be used then.
bool decimalsOf(const Spec& spec, int& decimals) {
    if (spec.argument.isEmpty()) {
        decimals = 2;
        return true;
    }
    bool ok = false;
    decimals = spec.argument.toInt(&ok);
    return ok && decimals >= 0 && decimals <= 10;
}

// Goes by the stored type, because QVariant::canConvert() also accepts text, which toNumber leaves
// to parseNumber.
bool isNumericType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Text is tried as date with time, then as ISO, then as a date alone, which becomes midnight. On
// failure `out` is left invalid.
bool toDateTime(const QVariant& value, QDateTime& out) {
    if (value.typeId() == QMetaType::QDateTime) {
        out = value.toDateTime();
    } else if (value.typeId() == QMetaType::QDate) {
        out = QDateTime(value.toDate(), QTime(0, 0));
    } else {
        const QString text = value.toString().trimmed();
        out = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!out.isValid()) out = QDateTime::fromString(text, Qt::ISODate);
        if (!out.isValid()) out = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    }
    return out.isValid();
}

// Qt's month names follow its own locale; ours are Spanish, inserted as
// quoted literals of the pattern.
QString spanishPattern(const QString& pattern, int month) {
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        if (pattern[i] == QLatin1Char('\'')) {  // copy a quoted literal as it is
            // An unclosed quote takes the rest of the pattern with it. A doubled quote reads as an
            // empty literal and passes through unchanged.
            const qsizetype end = pattern.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end + 1;
            out += pattern.mid(i, stop - i);
            i = stop;
            continue;
        }
        // One or two M stay for Qt, which fills them with digits. Three give the short name and
        // four or more the full one: for March, "dd/MMM/yyyy" becomes "dd/'Mar'/yyyy". Without the
        // quotes Qt would read letters of the name as pattern codes.
        qsizetype run = 0;
        while (i + run < pattern.size() && pattern[i + run] == QLatin1Char('M')) ++run;
        if (run >= 3) {
            const std::string& name = run == 3 ? mx::monthAbbreviation(month) : mx::monthName(month);
            out += QLatin1Char('\'') + QString::fromStdString(name) + QLatin1Char('\'');
            i += run;
        } else if (run > 0) {
            out += pattern.mid(i, run);
            i += run;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

QString formatDate(const QVariant& value, const QString& pattern) {
    QDateTime when;
    if (!toDateTime(value, when)) return value.toString();
    return when.toString(spanishPattern(pattern, when.date().month()));
}

}  // namespace

bool toNumber(const QVariant& value, double& number) {
    if (isNumericType(value)) {
        number = value.toDouble();
        return true;
    }
    if (value.typeId() == QMetaType::Bool) {
        number = value.toBool() ? 1 : 0;
        return true;
    }
    // Dates, nulls without a type and other kinds of value return false and leave `number` as it
    // was.
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return parseNumber(value.toString().trimmed().toStdString(), number);
    return false;
}

// A date pattern is accepted unchecked, whereas "datetime" must come without an argument.
bool isValidFormat(const QString& text) {
    if (text.isEmpty()) return true;
    const Spec spec = split(text);
    int decimals = 0;
    if (spec.kind == u"money" || spec.kind == u"number" || spec.kind == u"fixed") return decimalsOf(spec, decimals);
    if (spec.kind == u"date") return true;
    return spec.kind == u"datetime" && spec.argument.isEmpty();
}

QString formatValue(const QVariant& value, const QString& text) {
    if (!isValidFormat(text)) throw ReportError(QStringLiteral("Formato desconocido: \"%1\".").arg(text));
    // Comes after the spec check, so an unknown spec throws even for a null value.
    if (value.isNull() && !text.isEmpty()) return {};
    const Spec spec = split(text);
    int decimals = 2;
    double number = 0;
    if (spec.kind == u"money" || spec.kind == u"number" || spec.kind == u"fixed") {
        // The result needs no check, because isValidFormat has already accepted the argument; the
        // call is made to fill `decimals`.
        decimalsOf(spec, decimals);
        if (!toNumber(value, number)) return value.toString();
        if (spec.kind == u"money") return QString::fromStdString(mx::money(number, decimals));
        if (spec.kind == u"number") return QString::fromStdString(mx::number(number, decimals));
        return QString::fromStdString(fixedText(number, decimals));
    }
    if (spec.kind == u"date")
        return formatDate(value, spec.argument.isEmpty() ? QStringLiteral("dd/MM/yyyy") : spec.argument);
    if (spec.kind == u"datetime") return formatDate(value, QStringLiteral("dd/MM/yyyy HH:mm"));

    // No format: numbers as plain text, dates and times in es-MX order.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::fromStdString(plainText(value.toDouble()));
    if (value.typeId() == QMetaType::QDate) return formatDate(value, QStringLiteral("dd/MM/yyyy"));
    // Without a format the seconds are shown, which "datetime" leaves out.
    if (value.typeId() == QMetaType::QDateTime) return formatDate(value, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return value.toString();
}

}  // namespace morva::report
