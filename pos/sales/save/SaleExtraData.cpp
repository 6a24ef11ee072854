/*
 * Decides whether a sale must ask for extra data, checks and stores the answers, and suggests
 * earlier ones while the user types. The settings row and the products on the grid together
 * produce a request. Its entries later decide how many rows are stored under the note number, all
 * with the same answers.
 */
#include "pos/sales/save/SaleExtraData.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/cart/SaleGrid.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

QString campo(int n) { return QStringLiteral("Campo%1").arg(n); }

}  // namespace

ExtraDataSettings readExtraDataSettings(db::Database& db) {
    QStringList columns = {QStringLiteral("MostrarSiempre"), QStringLiteral("CantidadAMostrar")};
    for (int n = 1; n <= kExtraDataFields; ++n) columns << campo(n);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM Tbl_App_SaldosDatosExtras_Descripciones ORDER BY Id ")
                              .arg(columns.join(QStringLiteral(", "))) +
                          db.dialect().limit(1));
    ExtraDataSettings s;
    // Without a settings row the defaults stand: not asked on every sale, no items shown and no
    // labels.
    if (!q.next()) return s;
    s.MostrarSiempre = q.value(0).toBool();
    s.CantidadAMostrar = q.value(1).toInt();
    // Two settings columns come first, so Campo1 is at index 2 and Campo25 at index 26.
    for (int n = 1; n <= kExtraDataFields; ++n) s.labels << q.value(1 + n).toString();
    return s;
}

ExtraDataRequest extraDataFor(db::Database& db, const SaleGrid& grid) {
    ExtraDataRequest request;
    request.settings = readExtraDataSettings(db);
    request.due = request.settings.MostrarSiempre;
    QList<qint64> ids;
    for (int row = 1; row <= grid.lineCount(); ++row)
        if (const qint64 id = idOfCode(grid.cell(row, ColId)); id > 0 && !ids.contains(id)) ids << id;
    // The products that ask for the data, read in a few statements rather than one per line.
    constexpr int kPerStatement = 500;
    QHash<qint64, QString> asking;
    for (qsizetype first = 0; first < ids.size(); first += kPerStatement) {
        QStringList marks;
        QVariantMap params;
        for (qsizetype i = first; i < std::min<qsizetype>(first + kPerStatement, ids.size()); ++i) {
            // The name uses the position in the whole list, so the second statement starts at
            // :id500.
            const QString name = QStringLiteral("id%1").arg(i);
            marks << QLatin1Char(':') + name;
            params.insert(name, ids[i]);
        }
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT Id, Nombre FROM tbl_app_productos WHERE Id IN (%1) AND Inactivo = %2 "
                           "AND DatosExtras = %3")
                .arg(marks.join(QStringLiteral(", ")), db.dialect().boolean(false), db.dialect().boolean(true)),
            params);
        while (q.next())
            if (!q.value(1).isNull()) asking.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
    // This pass goes by line, not by product: a product on two lines gives two entries, each with
    // its own quantity, in grid order.
    for (int row = 1; row <= grid.lineCount(); ++row) {
        const auto found = asking.constFind(idOfCode(grid.cell(row, ColId)));
        if (found == asking.cend()) continue;
        request.entries << ExtraDataEntry{grid.cell(row, ColCantidad).toDouble(), *found};
        request.due = true;
    }
    return request;
}

// A list shorter than the shown items counts as incomplete; with no items shown the answer is
// true.
bool extraDataComplete(const QStringList& values, int shown) {
    for (int n = 0; n < shown; ++n)
        if (n >= values.size() || values.at(n).isEmpty()) return false;
    return true;
}

void storeExtraData(db::Database& db, int nota, const QStringList& values, const QList<ExtraDataEntry>& entries) {
    QVariantMap row{{QStringLiteral("Nota"), nota}};
    // A short list is filled up with empty strings, so each row names all the Campo columns.
    for (int n = 1; n <= kExtraDataFields; ++n) row.insert(campo(n), n <= values.size() ? values.at(n - 1) : QString());
    if (entries.isEmpty()) {
        db.insert(QStringLiteral("Tbl_App_SaldosDatosExtras"), row);
        return;
    }
    for (const ExtraDataEntry& entry : entries) {
        // The same map serves every entry; only the two product values are overwritten between
        // inserts.
        row.insert(QStringLiteral("ProductoNom"), entry.producto);
        row.insert(QStringLiteral("ProductoCant"), entry.cantidad);
        db.insert(QStringLiteral("Tbl_App_SaldosDatosExtras"), row);
    }
}

QString extraDataSuggestion(db::Database& db, int n, const QString& typed) {
    // The number becomes part of a column name in the SQL text, so it is held to the existing
    // columns. An empty text would match any stored value.
    if (typed.isEmpty() || n < 1 || n > kExtraDataFields) return {};
    // The typed text is matched as text: its own % and _ are escaped.
    QString pattern = typed;
    // The backslash goes first, or the ones added for % and _ would be doubled. Typing 50% gives
    // 50\%, and the % appended below makes it a prefix search.
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return db
        .scalar(QStringLiteral("SELECT %1 FROM Tbl_App_SaldosDatosExtras WHERE %2 ESCAPE '\\' ORDER BY Id ")
                        .arg(campo(n), db.dialect().likeCi(campo(n), QStringLiteral(":texto"))) +
                    db.dialect().limit(1),
                {{QStringLiteral("texto"), pattern + QLatin1Char('%')}})
        .toString();
}

}  // namespace morva::sales
