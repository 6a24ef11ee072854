#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "pos/goods/labels/LabelList.h"
#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::goods {

// What a label of a product prints from it.
struct LabelSource {
    qint64 id = 0;
    QString nombre, codigoDeBarras, codigoProveedor, familia;
    std::array<double, 5> precios{};
    double ieps = 0, ish = 0;
    bool grabable = false;
};

enum class LabelCode { Id, Barcode, SupplierCode };  // "Código a Imprimir"

struct LabelChoice {
    LabelCode code = LabelCode::Id;
    int priceLevel = 1;         // 1 to 5; 0 is "NINGUNO"
    bool withoutTaxes = false;  // "NO Incluir Impuestos"
};

// The label's price text of level 1-5: the price with its IEPS, ISH and,
// when taxable, VAT on all three ("$125.28"); the bare price without taxes.
QString labelPrice(const LabelSource& product, int level, double confIva, bool withoutTaxes);

// The product's label data by Id, its family's name looked up by Id.
std::optional<LabelSource> readLabelSource(db::Database& db, qint64 id);

// The label rows of the dataset FDEtiquetas (the columns of tbl_App_etiquetas
// and FamiliaNom), built in memory for one run so stations never share them.
class LabelRows {
public:
    static inline const QString kDataSet = QStringLiteral("FDEtiquetas");

    LabelRows();
    // `copies` rows of the product; none when copies is 0 or less.
    void add(const LabelSource& product, int copies, const LabelChoice& choice, double confIva);
    const report::DataSet& dataSet() const { return rows_; }
    report::ReportData reportData() const;

private:
    report::DataSet rows_;
};

// Every list row's labels; rows whose product no longer exists are left out.
LabelRows labelRowsOf(db::Database& db, const QList<LabelListRow>& list, const LabelChoice& choice, double confIva);

}  // namespace morva::goods
