#pragma once

#include <QList>
#include <QString>
#include <array>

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

// The product search's queries; typed texts are bound values.
class ProductSearch {
public:
    explicit ProductSearch(db::Database& db) : db_(db) {}

    // By name and extra information (contained), and family (0: any), by name.
    QList<FoundProduct> byText(const QString& name, qint64 family, const QString& extra,
                               const ProductSearchScope& scope);
    // By id, barcode, supplier code or extra barcode, as typed.
    QList<FoundProduct> byCode(const QString& code, const ProductSearchScope& scope);

private:
    QList<FoundProduct> run(const QString& where, const QVariantMap& params, const ProductSearchScope& scope,
                            bool warehouseStock, bool ordered);
    QList<FoundProduct> byIdOrCodes(const QString& code, const ProductSearchScope& scope);
    QList<FoundProduct> byExtraBarcode(const QString& code, const ProductSearchScope& scope);

    db::Database& db_;
};

}  // namespace morva::sales
