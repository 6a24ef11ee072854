#pragma once

#include <QList>
#include <QString>
#include <functional>

class QPrinter;

namespace morva::db {
class Database;
}

namespace morva::goods {

struct LabelListRow;

// One job of a label printer: a product's label, `copies` times.
struct TextLabelJob {
    QString nombre;
    QString id;
    QString precio;  // level 1, as the label price rule gives it
    int copies = 1;
};

// The jobs of the "Impresora Solo Texto" kind: one per list row with labels
// to print, its copies the row's Cantidad.
QList<TextLabelJob> textLabelJobs(db::Database& db, const QList<LabelListRow>& list, double confIva,
                                  bool withoutTaxes);

// Draws label jobs straight on a printer, positions in printer dots: the
// name, the Code 39 bars of the Id with the Id below, the price.
class TextLabelPrinter {
public:
    // Resolution the positions are drawn at, as label printers print.
    static constexpr int kDotsPerInch = 203;

    // Called for each job's printer before it opens (after its copies are
    // set): tests send it to a file. By default the system's default printer.
    std::function<void(QPrinter& printer, int job)> route;

    // False when a job could not be opened.
    bool print(const QList<TextLabelJob>& jobs) const;
};

}  // namespace morva::goods
