#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace morva::db {

// Dates are bound as "yyyy-MM-dd HH:mm:ss" text on both engines (a QDateTime's
// ISO text carries a "T" that SQLite would store as is).
inline QString sqlDateTime(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// First and last second of a day, for "between :fecha1 and :fecha2".
inline QString dayStart(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }
inline QString dayEnd(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"); }

// A DATETIME column's value as read from either engine.
inline QDateTime dateTimeOf(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
    if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
    const QString text = value.toString();
    // The stored form read by hand: the format parser is slow over long lists.
    if (text.size() >= 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':' &&
        text[16] == u':') {
        const QStringView v(text);
        bool ok[6];
        const QDate day(v.mid(0, 4).toInt(&ok[0]), v.mid(5, 2).toInt(&ok[1]), v.mid(8, 2).toInt(&ok[2]));
        const QTime time(v.mid(11, 2).toInt(&ok[3]), v.mid(14, 2).toInt(&ok[4]), v.mid(17, 2).toInt(&ok[5]));
        if (ok[0] && ok[1] && ok[2] && ok[3] && ok[4] && ok[5] && day.isValid() && time.isValid())
            return QDateTime(day, time);
    }
    QDateTime parsed = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid()) parsed = QDateTime::fromString(text.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!parsed.isValid()) parsed = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return parsed;
}

}  // namespace morva::db
