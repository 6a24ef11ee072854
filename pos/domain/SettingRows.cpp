/*
 * Reads and changes the program's settings, stored as text in tbl_app_configuracion under numeric
 * Ids, and reads the company's data from a view. Both writes are UPDATEs, so a setting must
 * already have its row: an unknown Id changes nothing and creates nothing.
 */
#include "pos/domain/SettingRows.h"

namespace morva::domain {

QString SettingRows::sql(Sql which, const db::Dialect&) {
    switch (which) {
    case Sql::Value:
        return QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = :id");
    case Sql::Write:
        return QStringLiteral("UPDATE tbl_app_configuracion SET Valor = :valor WHERE Id = :id");
    // Writes only if the value is still the one the caller saw: with "5" stored, replacing "4" by
    // "6" changes nothing. A NULL Valor never matches, and replace() does not report the outcome.
    case Sql::Replace:
        return QStringLiteral("UPDATE tbl_app_configuracion SET Valor = :valor WHERE Id = :id AND Valor = :antes");
    case Sql::Ids:
        return QStringLiteral("SELECT Id FROM tbl_app_configuracion ORDER BY Id");
    // No ORDER BY, unlike Ids, so callers must not count on the order of rows().
    case Sql::Rows:
        return QStringLiteral("SELECT Id, Valor FROM tbl_app_configuracion");
    case Sql::Company:
        return QStringLiteral("SELECT * FROM View_App_Datos");
    case Sql::Count:
        break;
    }
    return {};
}

QVariant SettingRows::value(int id) const { return sql_.scalar(Sql::Value, {{QStringLiteral("id"), id}}); }

void SettingRows::write(int id, const QString& valor) {
    sql_.exec(Sql::Write, {{QStringLiteral("valor"), valor}, {QStringLiteral("id"), id}});
}

void SettingRows::replace(int id, const QString& was, const QString& valor) {
    sql_.exec(Sql::Replace,
              {{QStringLiteral("valor"), valor}, {QStringLiteral("id"), id}, {QStringLiteral("antes"), was}});
}

QList<int> SettingRows::ids() const {
    QSqlQuery q = sql_.exec(Sql::Ids);
    QList<int> ids;
    while (q.next()) ids.append(q.value(0).toInt());
    return ids;
}

QList<std::pair<int, QString>> SettingRows::rows() const {
    QSqlQuery q = sql_.exec(Sql::Rows);
    QList<std::pair<int, QString>> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

// Returns the open query; the view is read with SELECT *, so take its columns by name.
QSqlQuery SettingRows::company() const { return sql_.exec(Sql::Company); }

}  // namespace morva::domain
