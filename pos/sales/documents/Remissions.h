#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "pos/sales/documents/DocumentLine.h"
#include "pos/sales/save/SaleSave.h"

namespace morva::sales {

inline const QString kRemissionNumberTaken = QStringLiteral(
    "La remisión No. %1 ya existe, por favor captura otro número, gracias!");

// An active remission read back for the sales screen.
struct LoadedRemission {
    int Cliente = 0;
    int Vendedor = 0;
    QString InfoExtra;
    QString InfoDescuento;  // the e-wallet card of the sale, if any
    QList<SaleRow> rows;
};

// Which number a remission is stored under.
struct RemissionNumber {
    int replacing = 0;         // the loaded remission, replaced under its number
    std::optional<int> typed;  // a number typed by the user (ConfIdRem)
};

// Remissions ("notas de remisión"): the sale's lines stored without money or
// stock, reloaded later by their number.
class Remissions {
public:
    explicit Remissions(DocumentContext context) : ctx_(context) {}

    // Stores the lines as one transaction and gives the number used; none
    // when a typed number is already taken (nothing is written). Without a
    // typed or replaced number the counter gives the next free one.
    std::optional<int> save(const SaleInput& sale, const RemissionNumber& number);
    // The active remission `remision`, or none.
    std::optional<LoadedRemission> load(int remision);

private:
    std::optional<int> store(const SaleInput& sale, const RemissionNumber& number);
    bool exists(int remision);
    void writeLines(const SaleInput& sale, int remision, const QString& fecha);

    DocumentContext ctx_;
};

}  // namespace morva::sales
