/*
 * Turns products and the chosen options into the rows a label template is filled with.
 * readLabelSource fetches a product's data, LabelRows::add works out its code and price texts and
 * repeats the row per copy, and reportData hands the collected rows over under the dataset's name.
 * labelRowsOf runs the first two steps over a whole list.
 */
#include "pos/goods/labels/LabelSheet.h"

#include <QSqlQuery>

#include "common/MexicanFormat.h"
#include "schema/Database.h"

namespace morva::goods {

// The level must be 1 to 5, as it indexes the array unchecked; level 0 has to be handled by the
// caller. Example for a taxable product: price 100, IEPS 8, ISH 0 and VAT 16 give 100 + 8 = 108,
// then 17.28 of VAT, so 125.28.
QString labelPrice(const LabelSource& product, int level, double confIva, bool withoutTaxes) {
    const double price = product.precios[static_cast<std::size_t>(level - 1)];
    const double ieps = product.ieps > 0 ? price * product.ieps / 100 : 0;
    const double ish = product.ish > 0 ? price * product.ish / 100 : 0;
    const double iva = product.grabable ? (price + ieps + ish) * confIva / 100 : 0;
    return QString::fromStdString(mx::money(withoutTaxes ? price : price + ieps + ish + iva));
}

// The left join keeps a product whose family is missing; its family name is then empty.
std::optional<LabelSource> readLabelSource(db::Database& db, qint64 id) {
    QSqlQuery q = db.exec(QStringLiteral("select p.Id, p.Nombre, p.CodigoDeBarras, p.CodigoProveedor, f.Nombre, "
                                         "p.Precio1, p.Precio2, p.Precio3, p.Precio4, p.Precio5, p.IEPS, p.ISH, "
                                         "p.Grabable from tbl_app_productos p "
                                         "left join tbl_app_familias f on f.Id = p.Familia where p.Id = :id"),
                          {{QStringLiteral("id"), id}});
    if (!q.next()) return std::nullopt;
    LabelSource s;
    s.id = q.value(0).toLongLong();
    s.nombre = q.value(1).toString();
    s.codigoDeBarras = q.value(2).toString();
    s.codigoProveedor = q.value(3).toString();
    s.familia = q.value(4).toString();
    // Precio1 to Precio5 are columns 5 to 9, so the select's order and these indexes must change
    // together.
    for (int n = 0; n < 5; ++n) s.precios[static_cast<std::size_t>(n)] = q.value(5 + n).toDouble();
    s.ieps = q.value(10).toDouble();
    s.ish = q.value(11).toDouble();
    s.grabable = q.value(12).toBool();
    return s;
}

LabelRows::LabelRows()
    : rows_({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Precio"), QStringLiteral("CodigoB"),
             QStringLiteral("Precio2"), QStringLiteral("Precio3"), QStringLiteral("Precio4"), QStringLiteral("Precio5"),
             QStringLiteral("Codigo2"), QStringLiteral("Nombre2"), QStringLiteral("Codigo3"), QStringLiteral("Nombre3"),
             QStringLiteral("FamiliaNom")}) {}

void LabelRows::add(const LabelSource& product, int copies, const LabelChoice& choice, double confIva) {
    const QString codigo = QString::number(product.id);
    QString codigoB = codigo;
    if (choice.code == LabelCode::Barcode) codigoB = product.codigoDeBarras;
    if (choice.code == LabelCode::SupplierCode) codigoB = product.codigoProveedor;
    const QString precio = choice.priceLevel > 0 ? labelPrice(product, choice.priceLevel, confIva, choice.withoutTaxes)
                                                 : QString();
    // Values go in by position and must follow the constructor's thirteen columns.
    QVariantList row{codigo, product.nombre.left(50), precio, codigoB};
    // These four are filled whatever level is chosen; Precio alone follows the choice and stays
    // empty at level 0.
    for (int level = 2; level <= 5; ++level) row << labelPrice(product, level, confIva, choice.withoutTaxes);
    row << QString() << QString() << QString() << QString() << product.familia;
    for (int i = 0; i < copies; ++i) rows_.addRow(row);
}

report::ReportData LabelRows::reportData() const {
    report::ReportData data;
    data.setDataSet(kDataSet, rows_);
    return data;
}

LabelRows labelRowsOf(db::Database& db, const QList<LabelListRow>& list, const LabelChoice& choice, double confIva) {
    LabelRows rows;
    for (const LabelListRow& row : list)
        if (const std::optional<LabelSource> product = readLabelSource(db, row.id))
            rows.add(*product, row.cantidad, choice, confIva);
    return rows;
}

}  // namespace morva::goods
