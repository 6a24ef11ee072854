/*
 * Reads and writes raw materials through the database reference the catalogue was given, keeping
 * no rows of its own, so each call sees the table as it is then. Callers take the ids first and
 * load one material at a time, which may find its row already gone. Saving chooses between insert
 * and update by the id alone. The two searches share one column list and differ only in their
 * conditions and order.
 */
#include "pos/goods/production/Materials.h"

#include "common/Decimal.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/ProductLookup.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"

namespace morva::goods {
namespace {

// Both searches append their where clause to this text, so it has to end after the join. The left
// join keeps materials whose Categoria matches no category; their NomCategoria comes back null.
const QString kSearchColumns = QStringLiteral(
    "select m.Id, m.Nombre, c.Categoria as NomCategoria, m.Costo, m.CodigoDeBarras, m.CodigoInterno, "
    "m.CampoExtra1, m.CampoExtra2, m.CampoExtra3 from Tbl_App_Materiales m "
    "left join Tbl_App_CategoriasMateriales c on m.Categoria = c.Id");

// The keys serve as column names for the insert and as bind names for the update, so a new column
// has to be added here and in the update's text. The id is left out because an insert must let the
// database assign it.
QVariantMap fields(const Material& m) {
    return {{QStringLiteral("Nombre"), m.nombre},
            {QStringLiteral("Categoria"), m.categoria},
            {QStringLiteral("Costo"), m.costo},
            {QStringLiteral("CodigoDeBarras"), m.codigoDeBarras},
            {QStringLiteral("CodigoInterno"), m.codigoInterno},
            {QStringLiteral("CampoExtra1"), m.campoExtra1},
            {QStringLiteral("CampoExtra2"), m.campoExtra2},
            {QStringLiteral("CampoExtra3"), m.campoExtra3}};
}

}  // namespace

QList<qint64> MaterialCatalogue::ids() const {
    QList<qint64> ids;
    QSqlQuery query = db_.exec(QStringLiteral("select Id from Tbl_App_Materiales order by Id"));
    while (query.next()) ids << query.value(0).toLongLong();
    return ids;
}

std::optional<Material> MaterialCatalogue::load(qint64 id) const {
    QSqlQuery q = db_.exec(
        QStringLiteral("select Id, Nombre, Categoria, Costo, CodigoDeBarras, CodigoInterno, "
                       "CampoExtra1, CampoExtra2, CampoExtra3 from Tbl_App_Materiales where Id = :id"),
        {{QStringLiteral("id"), id}});
    // An id taken earlier from ids() may have been deleted since; the caller gets nullopt rather
    // than an empty material.
    if (!q.next()) return std::nullopt;
    return Material{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong(),
                    q.value(3).toDouble(),   q.value(4).toString(), q.value(5).toString(),
                    q.value(6).toString(),   q.value(7).toString(), q.value(8).toString()};
}

qint64 MaterialCatalogue::save(const Material& material) {
    // At four places, as the cost column keeps it.
    if (!storable(r4(material.costo), Sign::ZeroOrMore)) throw db::OutOfRange(texts::kCostoMaterialNoValido);
    QVariantMap values = fields(material);
    // Id 0 marks a material not stored yet, so the result is the new Id; an update hands back the
    // Id it was given.
    if (material.id == 0) return db_.insertReturningId(QStringLiteral("Tbl_App_Materiales"), values);
    values.insert(QStringLiteral("id"), material.id);
    db_.exec(QStringLiteral("update Tbl_App_Materiales set Nombre = :Nombre, Categoria = :Categoria, Costo = :Costo, "
                            "CodigoDeBarras = :CodigoDeBarras, CodigoInterno = :CodigoInterno, "
                            "CampoExtra1 = :CampoExtra1, CampoExtra2 = :CampoExtra2, CampoExtra3 = :CampoExtra3 "
                            "where Id = :id"),
             values);
    return material.id;
}

void MaterialCatalogue::remove(qint64 id) {
    db_.exec(QStringLiteral("delete from Tbl_App_Materiales where Id = :id"), {{QStringLiteral("id"), id}});
}

QList<QPair<qint64, QString>> MaterialCatalogue::categories() const {
    QList<QPair<qint64, QString>> list;
    QSqlQuery q = db_.exec(QStringLiteral("select Id, Categoria from Tbl_App_CategoriasMateriales order by Categoria"));
    while (q.next()) list.append({q.value(0).toLongLong(), q.value(1).toString()});
    return list;
}

QSqlQuery MaterialCatalogue::byName(const QString& nombre, std::optional<qint64> categoria) const {
    // COALESCE turns a null name into empty text. Without it, an empty search, whose pattern is
    // "%%", would drop unnamed materials, since null matches no pattern.
    QString sql = kSearchColumns + QStringLiteral(" where ") +
                  db_.dialect().likeCi(QStringLiteral("COALESCE(m.Nombre, '')"), QStringLiteral(":nombre"));
    QVariantMap params{{QStringLiteral("nombre"), QLatin1Char('%') + nombre + QLatin1Char('%')}};
    if (categoria) {
        sql += QStringLiteral(" and m.Categoria = :categoria");
        params.insert(QStringLiteral("categoria"), *categoria);
    }
    return db_.exec(sql + QStringLiteral(" order by m.Nombre"), params);
}

QSqlQuery MaterialCatalogue::byCode(const QString& code) const {
    const QString pattern = QLatin1Char('%') + code + QLatin1Char('%');
    // A code that gives no product id is compared as 0, the id of an unstored material, leaving
    // the two text conditions to decide. For "12", the row with Id 12 matches, and so does one
    // whose barcode contains 7123.
    return db_.exec(kSearchColumns + QStringLiteral(" where m.Id = :id or ") +
                        db_.dialect().likeCi(QStringLiteral("m.CodigoDeBarras"), QStringLiteral(":codigo1")) +
                        QStringLiteral(" or ") +
                        db_.dialect().likeCi(QStringLiteral("m.CodigoInterno"), QStringLiteral(":codigo2")) +
                        QStringLiteral(" order by m.Id"),
                    {{QStringLiteral("id"), productIdOf(code).value_or(0)},
                     {QStringLiteral("codigo1"), pattern},
                     {QStringLiteral("codigo2"), pattern}});
}

}  // namespace morva::goods
