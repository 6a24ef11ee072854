#pragma once

#include <QString>

namespace morva::goods {

// One row for the label screen's list of labels to print (tbl_Tmp_etiquetas).
struct LabelRow {
    qint64 Id = 0;
    QString Nombre;
    double Cantidad = 0;  // whole labels
    QString Familia;
    QString Proveedor;
    QString CodigoBarras;
    QString CodigoProveedor;
};

// The label screen as the purchase history sees it: it takes the rows
// "&Cargar" hands it, one at a time, and keeps its own running count.
class PurchaseLabelTarget {
public:
    virtual ~PurchaseLabelTarget() = default;
    virtual void addLabel(const LabelRow& row) = 0;
};

}  // namespace morva::goods
