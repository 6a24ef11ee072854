#pragma once

#include <QList>
#include <QString>
#include <functional>

class QPrinter;

namespace morva::devices {

// One job of a label printer: a product's label, `copies` times.
struct TextLabelJob {
    QString nombre;
    QString codigo;  // printed as Code 39 bars and as text below them
    QString precio;
    int copies = 1;
};

// Draws label jobs straight on a printer, positions in printer dots: the
// name, the Code 39 bars of the code with the code below, the price.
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

}  // namespace morva::devices
