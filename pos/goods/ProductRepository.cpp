/*
 * Steps through tbl_app_productos in Id order and reads one product at a time into a record keyed
 * by column name. The four stepping methods give just an Id, or nullopt when no row fits, and load
 * turns an Id into the record. No result is kept between calls, so each one asks the database
 * again.
 */
#include "pos/goods/ProductRepository.h"

#include <QSqlQuery>

#include "schema/Database.h"

namespace morva::goods {

// min and max yield a row even when no product matches, with a null in it; that null becomes
// nullopt. With Ids 3, 5 and 9, next(5) gives 9 and next(9) gives nullopt.
std::optional<qint64> ProductRepository::idOf(const QString& sql, qint64 id) {
    const QVariant found = db_.scalar(sql, {{QStringLiteral("id"), id}});
    if (found.isNull()) return std::nullopt;
    return found.toLongLong();
}

std::optional<qint64> ProductRepository::first() {
    const QVariant found = db_.scalar(QStringLiteral("select min(Id) from tbl_app_productos"));
    return found.isNull() ? std::nullopt : std::optional<qint64>(found.toLongLong());
}

std::optional<qint64> ProductRepository::last() {
    const QVariant found = db_.scalar(QStringLiteral("select max(Id) from tbl_app_productos"));
    return found.isNull() ? std::nullopt : std::optional<qint64>(found.toLongLong());
}

std::optional<qint64> ProductRepository::next(qint64 id) {
    return idOf(QStringLiteral("select min(Id) from tbl_app_productos where Id > :id"), id);
}

std::optional<qint64> ProductRepository::previous(qint64 id) {
    return idOf(QStringLiteral("select max(Id) from tbl_app_productos where Id < :id"), id);
}

std::optional<ProductRecord> ProductRepository::load(qint64 id) {
    QSqlQuery q = db_.exec(
        QStringLiteral("select ") + productColumnList() + QStringLiteral(" from tbl_app_productos where Id = :id"),
        {{QStringLiteral("id"), id}});
    if (!q.next()) return std::nullopt;
    ProductRecord record;
    const QList<ProductField>& fields = productFields();
    // Values are read by position, so productColumnList must name the columns in the order of
    // productFields.
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant value = q.value(i);
        // The conversion fixes the type that readers of the record see: a null number becomes 0
        // and a null text becomes empty.
        switch (fields[i].kind) {
        case FieldKind::Text:
            record.insert(fields[i].column, value.toString());
            break;
        case FieldKind::Integer:
            record.insert(fields[i].column, value.toLongLong());
            break;
        case FieldKind::Number:
            record.insert(fields[i].column, value.toDouble());
            break;
        case FieldKind::Flag:
            record.insert(fields[i].column, value.toBool());
            break;
        }
    }
    return record;
}

}  // namespace morva::goods
