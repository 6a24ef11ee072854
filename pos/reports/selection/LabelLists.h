#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::reports {

inline const QString kNoExisteProducto = QStringLiteral("No existe el producto");
inline const QString kBorrarEtiquetas = QStringLiteral("En verdad quieres borrar todas las etiquetas?");
inline const QString kSinProductoEtiqueta = QStringLiteral(
    "Por favor busca un producto y escribe la cantidad de etiquetas, gracias!");

// A name on a label row is cut to this many characters.
inline constexpr int kLabelNameLength = 50;

// A product found by the label panels' code box.
struct LabelProduct {
    qint64 id = 0;
    QString nombre;
    double precio1 = 0;
};

// The product whose Id is the typed whole number or whose barcode is like
// the typed text. `wide` reads the number as a 64-bit integer, as the
// price-and-barcode panel does; the other panels take only what the number
// rule accepts.
std::optional<LabelProduct> findLabelProduct(db::Database& db, const QString& typed, bool wide);

// The product of an Id, its name cut for a label.
std::optional<LabelProduct> labelProductById(db::Database& db, qint64 id);

// A line of a label grid.
struct LabelLine {
    qint64 id = 0;
    QString nombre;
    int cantidad = 0;
};

// The product id as exactly 10 digits: zeros before, its last 10 digits.
QString tenDigitCode(qint64 id);
// "Total: 45 Páginas: 1.5": the counter and the counter over 30, its text
// cut to 6 characters.
QString totalPaginas(int contador);

// The barcode labels (tbl_App_etiquetas: Codigo, Nombre), one row per label.
report::DataSet barcodeLabels(db::Database& db, const QList<LabelLine>& lines);
// The shelf-header labels (tbl_App_etiquetas2), three to a row: Codigo is
// Precio1, Nombre the name and ProdCod the Id of each slot.
report::DataSet shelfLabels(db::Database& db, const QList<LabelLine>& lines);

}  // namespace morva::reports
