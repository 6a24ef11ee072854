#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::sales {

// A row of the product search, prices with their taxes.
struct FoundProduct {
    qint64 Id = 0;
    QString Nombre;
    std::array<double, 5> PrecioCIVA{};  // Precio1CIVA .. Precio5CIVA
    double Existencia = 0;
    QString NombreFamilia;
    QString CodigoDeBarras;
    QString CodigoProveedor;
    QString Descripcion;
    bool Pesado = false;
};

// Who the search lists for.
struct ProductSearchScope {
    int callerCode = 0;         // core::search_caller
    double ivaPercent = 16;     // the IVA added to taxable prices
    qint64 warehouse = 0;       // text search stock from this warehouse; 0: the product's own
    bool barcodeFirst = false;  // ConfBarrasPrioritario
};

// What the boxes of the text search hold.
struct TextSearch {
    QString name;
    qint64 family = 0;  // 0: any
    QString extra;
};

// One search, ready to be read a page at a time and counted.
struct ProductQuery {
    QString where;
    QVariantMap params;
    ProductSearchScope scope;
    QString orderBy;
    // The count read from the name's index alone, when nothing else narrows the rows.
    QString countSql;
    bool warehouseStock = false;
    // Read through an index: paged and counted. Otherwise only its first page
    // is read, so that a short text never reads the whole catalogue.
    bool indexed = true;
};

// The product search's queries; typed texts are bound values. Rows come by
// name (text search) or by Id (code search), then Id.
class ProductSearch {
public:
    explicit ProductSearch(db::Database& db) : db_(db) {}

    // By name and extra information (contained), and family.
    ProductQuery byText(const TextSearch& text, const ProductSearchScope& scope) const;
    // By id, barcode, supplier code or extra barcode, as typed: the first of
    // these steps that finds rows, or one that finds none.
    ProductQuery byCode(const QString& code, const ProductSearchScope& scope);

    QList<FoundProduct> page(const ProductQuery& query, int offset, int rows);
    qint64 count(const ProductQuery& query);

private:
    QString from(const ProductQuery& query, QVariantMap& params) const;
    ProductQuery codeQuery(const QString& where, const QVariantMap& params, const ProductSearchScope& scope) const;
    bool finds(const ProductQuery& query);
    ProductQuery byIdOrCodes(const QString& code, const ProductSearchScope& scope) const;
    std::optional<ProductQuery> byExtraBarcode(const QString& code, const ProductSearchScope& scope);

    db::Database& db_;
};

}  // namespace morva::sales
