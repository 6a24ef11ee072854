/*
 * Supplies the data for testing look-ups by typed code: storeCodedProducts inserts the products,
 * and typedCodes lists what is typed and the product id it must find. The two tables depend on
 * each other, so a code changed in one needs its cases in the other checked.
 */
#include "tests/support/TypedCodes.h"

#include "schema/Database.h"

namespace morva::test {
namespace {

constexpr qint64 kExtraBarcodeProduct = 10;  // found by its extra barcode only

}  // namespace

void storeCodedProducts(db::Database& db) {
    const struct {
        qint64 id;
        const char16_t* barcode;
        const char16_t* supplierCode;
    } products[] = {
        {1, u"PIÑA-100007", u"P-1"},
        {2, u"SKU-100457", u"P-2"},
        {3, u"kiss-kiss-kiss", u"P-3"},
        {4, u"ÁÉÍÓÚÑÜÁÉ-1", u"P-4"},
        {5, u"ssss-kkkk-SSSS-KKKK", u"P-5"},
        {6, u"\u017Fk-6", u"P-6"},    // long s
        {7, u"\u212A-7", u"P-7"},     // Kelvin sign
        {8, u"\u0130NCA-8", u"P-8"},  // capital I with dot
        {9, u"7501055300", u"P-9"},
        {10, u"B-10", u"P-10"},
        {11, u"B-11", u"PROV-ÑU-11"},
        // Codes that share the first letters of those above, in other capitals.
        {12, u"kİss-kiss-kiss-12", u"ÁÉÍÓÚÑÜÁé-12"},
    };
    for (const auto& p : products)
        db.insert(QStringLiteral("tbl_app_productos"), {{"Id", p.id},
                                                        {"Nombre", QStringLiteral("Producto %1").arg(p.id)},
                                                        {"CodigoDeBarras", QString::fromUtf16(p.barcode)},
                                                        {"CodigoProveedor", QString::fromUtf16(p.supplierCode)}});
    db.insert(QStringLiteral("tbl_app_CodigosDeBarras"),
              {{"Producto", kExtraBarcodeProduct}, {"Codigo", QStringLiteral("EXTRA-Ñ-10")}});
}

const QList<TypedCode>& typedCodes() {
    // The list is built on the first call and shared afterwards, so the returned reference stays
    // valid until the program ends.
    static const QList<TypedCode> codes = [] {
        // Besides the matches there are near misses that must find nothing: "pina-100007" lacks
        // the ñ, and "KISS-KISS-KIS" and "KISS-KISS-KISSS" are one letter short and one too long.
        // "PROV-%" would find product 11, and "B-1_" products 10 and 11, if a look-up passed the
        // typed text to LIKE unescaped.
        const struct {
            const char16_t* typed;
            qint64 found;
        } cases[] = {
            {u"piña-100007", 1},
            {u"PIÑA-100007", 1},
            {u"PiÑa-100007", 1},
            {u"pina-100007", 0},
            {u"SKU-100457", 2},
            {u"sku-100457", 2},
            {u"SKU-100458", 0},
            {u"KISS-KISS-KISS", 3},
            {u"k\u0130ss-\u212Aiss-KISS", 3},
            {u"KISS-KISS-KIS", 0},
            {u"KISS-KISS-KISSS", 0},
            {u"KİSS-KISS-KISS-12", 12},
            {u"áéíóúñüáé-1", 4},
            {u"ÁÉÍÓÚÑÜÁÉ-1", 4},
            {u"aéíóúñüáé-1", 0},
            {u"áéíóúñüáé-12", 12},
            {u"SSSS-KKKK-ssss-kkkk", 5},
            {u"\u017FK-6", 6},
            {u"sk-6", 0},
            {u"SK-6", 0},
            {u"k-7", 7},
            {u"K-7", 7},
            {u"inca-8", 8},
            {u"\u0130nca-8", 8},
            {u"7501055300", 9},
            {u"extra-ñ-10", 10},
            {u"prov-ñu-11", 11},
            {u"PROV-%", 0},
            {u"B-1_", 0},
            {u"", 0},
            {nullptr, 0},
        };
        QList<TypedCode> all;
        for (const auto& c : cases)
            all.append({c.typed ? QString::fromUtf16(c.typed) : QString(), c.found, c.found == kExtraBarcodeProduct});
        return all;
    }();
    return codes;
}

}  // namespace morva::test
