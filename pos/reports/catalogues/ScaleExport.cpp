/*
 * Builds the label scales' product file in memory. One query reads the products in the chosen
 * order, scaleLine turns each row into a line, and the joined text is converted to Windows-1252
 * once at the end. Products are counted beforehand only when a progress callback is set, and that
 * callback runs inside the loop on the calling thread.
 */
#include "pos/reports/catalogues/ScaleExport.h"

#include <QSqlQuery>

#include "common/Cp1252.h"
#include "common/Decimal.h"
#include "schema/Database.h"

namespace morva::reports {

namespace {

constexpr int kProgressStep = 500;

}  // namespace

QString scaleLine(qint64 id, const QString& codigoDeBarras, const QString& nombre, double precio) {
    const QString number = QString::number(id);
    // Both %1 markers take the id. The multi-argument arg fills all markers in one pass, so a
    // product name that contains "%4" stays as it is.
    return QStringLiteral("\tPLU\t%1\t%1\t%2\t%3\t%4\t1\t10\r\n")
        .arg(number, codigoDeBarras, nombre, QString::fromStdString(plainText(precio)));
}

QByteArray ScaleExport::build(db::Database& db, CatalogueOrder orden, double confIva) const {
    // Indexed by the enum's integer value, so the names must stay in the order of CatalogueOrder's
    // values.
    static const QStringList kOrder{QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Familia")};
    const int total = progress ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_productos")).toInt() : 0;
    // VAT goes on the taxable products only, as in the price list.
    const double factor = confIva / 100 + 1;
    QSqlQuery rows = db.exec(
        QStringLiteral("SELECT Id, CodigoDeBarras, Nombre, Precio1, Grabable FROM tbl_app_productos"
                       " ORDER BY %1")
            .arg(kOrder[int(orden)]));
    QString text;
    int done = 0;
    while (rows.next()) {
        const double precio = rows.value(3).toDouble();
        text += scaleLine(rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toString(),
                          rows.value(4).toBool() ? precio * factor : precio);
        if (progress && ++done % kProgressStep == 0) progress(done, total);
    }
    // The loop reports only at multiples of 500, so this call gives the final count: 1,200
    // products report 500, 1000 and then 1200.
    if (progress) progress(done, total);
    return QByteArray::fromStdString(cp1252::fromUtf8(text.toStdString()));
}

}  // namespace morva::reports
