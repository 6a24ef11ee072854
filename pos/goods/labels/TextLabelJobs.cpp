/*
 * Turns list rows into text printer jobs, reading each product's current name and price from the
 * database instead of the list's stored copy.
 */
#include "pos/goods/labels/TextLabelJobs.h"

#include "pos/goods/labels/LabelList.h"
#include "pos/goods/labels/LabelSheet.h"

namespace morva::goods {

QList<devices::TextLabelJob> textLabelJobs(db::Database& db, const QList<LabelListRow>& list, double confIva,
                                           bool withoutTaxes) {
    QList<devices::TextLabelJob> jobs;
    for (const LabelListRow& row : list) {
        if (row.cantidad <= 0) continue;
        const std::optional<LabelSource> product = readLabelSource(db, row.id);
        if (!product) continue;
        // Price level 1 is fixed here; no LabelChoice is passed in.
        jobs.append({product->nombre, QString::number(product->id), labelPrice(*product, 1, confIva, withoutTaxes),
                     row.cantidad});
    }
    return jobs;
}

}  // namespace morva::goods
