#pragma once

#include <optional>

#include "pos/goods/ProductRecord.h"

namespace morva::db {
class Database;
}

namespace morva::goods {

// Moves through the products by Id, one row read at a time.
class ProductRepository {
public:
    explicit ProductRepository(db::Database& db) : db_(db) {}

    std::optional<qint64> first();
    std::optional<qint64> last();
    std::optional<qint64> next(qint64 id);
    std::optional<qint64> previous(qint64 id);

    std::optional<ProductRecord> load(qint64 id);

private:
    std::optional<qint64> idOf(const QString& sql, qint64 id);

    db::Database& db_;
};

}  // namespace morva::goods
