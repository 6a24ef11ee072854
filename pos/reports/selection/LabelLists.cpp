/*
 * Finds products for the label panels and expands label lines into report rows. A typed code is
 * resolved to an Id first, and labelProductById() then loads the product, so both ways in cut the
 * name alike. The two label reports load each product again by Id, so they print its current name
 * and price, not the text kept in the line.
 */
#include "pos/reports/selection/LabelLists.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "common/PlainText.h"
#include "schema/Database.h"

namespace morva::reports {

std::optional<LabelProduct> labelProductById(db::Database& db, qint64 id) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT Id, Nombre, Precio1 FROM tbl_app_productos WHERE Id = :id"),
                          {{QStringLiteral("id"), id}});
    if (!q.next()) return std::nullopt;
    return LabelProduct{q.value(0).toLongLong(), q.value(1).toString().left(kLabelNameLength), q.value(2).toDouble()};
}

std::optional<LabelProduct> findLabelProduct(db::Database& db, const QString& typed, bool wide) {
    bool whole = false;
    qint64 numero = typed.trimmed().toLongLong(&whole);
    // The narrow form needs both tests: the text must pass the number rule and also fit 64 bits.
    if (!wide) whole = text::IsStrANumber(typed.toStdString()) && whole;
    // The typed code is a code, never a pattern; the Id match comes first.
    const db::Dialect& sql = db.dialect();
    const db::BoundCondition barcode = sql.equalsCi(QStringLiteral("CodigoDeBarras"), QStringLiteral("numero3"), typed);
    // Text that is not a number searches for Id 0, leaving the barcode to decide.
    QVariantMap params{{QStringLiteral("numero"), whole ? numero : 0}, {QStringLiteral("numero2"), whole ? numero : 0}};
    params.insert(barcode.params);
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Id FROM tbl_app_productos WHERE Id = :numero OR %1 ORDER BY %2, Id")
            .arg(barcode.sql, sql.iif(QStringLiteral("Id = :numero2"), QStringLiteral("0"), QStringLiteral("1"))),
        params);
    if (!q.next()) return std::nullopt;
    return labelProductById(db, q.value(0).toLongLong());
}

// 42 gives "0000000042"; 12345678901 loses its first digit and gives "2345678901".
QString tenDigitCode(qint64 id) { return (QStringLiteral("0000000000") + QString::number(id)).right(10); }

QString totalPaginas(int contador) {
    return QStringLiteral("Total: %1 Páginas: %2")
        .arg(contador)
        .arg(QString::fromStdString(plainText(contador / 30.0)).left(6));
}

report::DataSet barcodeLabels(db::Database& db, const QList<LabelLine>& lines) {
    report::DataSet labels({QStringLiteral("Codigo"), QStringLiteral("Nombre")});
    for (const LabelLine& line : lines) {
        const std::optional<LabelProduct> product = labelProductById(db, line.id);
        // A product deleted since its line was added gives no labels and no error.
        if (!product) continue;
        for (int copy = 0; copy < line.cantidad; ++copy) labels.addRow({tenDigitCode(product->id), product->nombre});
    }
    return labels;
}

report::DataSet shelfLabels(db::Database& db, const QList<LabelLine>& lines) {
    report::DataSet rows({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("ProdCod"),
                          QStringLiteral("Codigo2"), QStringLiteral("Nombre2"), QStringLiteral("Prodcod2"),
                          QStringLiteral("Codigo3"), QStringLiteral("Nombre3"), QStringLiteral("Prodcod3")});
    QVariantList row;
    const auto flush = [&] {
        while (row.size() < 9) row << QVariant();
        rows.addRow(row);
        row.clear();
    };
    for (const LabelLine& line : lines) {
        const std::optional<LabelProduct> product = labelProductById(db, line.id);
        if (!product) continue;
        for (int copy = 0; copy < line.cantidad; ++copy) {
            // Each label fills three cells, so nine cells make a full row. Four labels give two
            // rows, the second padded with six nulls by flush().
            row << product->precio1 << product->nombre << product->id;
            if (row.size() == 9) flush();
        }
    }
    // Writes the last, partly filled row; without it one or two labels would be lost.
    if (!row.isEmpty()) flush();
    return rows;
}

}  // namespace morva::reports
