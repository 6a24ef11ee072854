#pragma once

#include <QList>

#include "pos/devices/TextLabelPrinter.h"

namespace morva::db {
class Database;
}

namespace morva::goods {

struct LabelListRow;

// The jobs of the "Impresora Solo Texto" kind: one per list row with labels
// to print, its copies the row's Cantidad; the code is the product's Id.
QList<devices::TextLabelJob> textLabelJobs(db::Database& db, const QList<LabelListRow>& list, double confIva,
                                           bool withoutTaxes);

}  // namespace morva::goods
