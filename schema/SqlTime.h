#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace morva::db {

// Dates are bound as "yyyy-MM-dd HH:mm:ss" text on both engines (a QDateTime's
// ISO text carries a "T" that SQLite would store as is).
inline QString sqlDateTime(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// First and last second of a day, for "between :fecha1 and :fecha2".
inline QString dayStart(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}
inline QString dayEnd(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
}

// A DATETIME column's value as read from either engine.
inline QDateTime dateTimeOf(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
    if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
    const QString text = value.toString();
    QDateTime parsed = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!parsed.isValid()) parsed = QDateTime::fromString(text.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!parsed.isValid()) parsed = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return parsed;
}

}  // namespace morva::db
