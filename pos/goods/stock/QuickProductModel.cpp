/*
 * Feeds the quick product grid from paged queries and passes its edits on to a callback. Searches
 * and sorting all end in load(), which keeps the condition, its parameters and the order, empties
 * the rows and reads the first page; later pages reuse those three. One column table drives the
 * query, the titles, the order and which cells can be edited, so its positions must match the
 * quick_col values. An edited row replaces the held one only once the callback accepts it.
 */
#include "pos/goods/stock/QuickProductModel.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/TypedNumber.h"
#include "pos/goods/ProductLookup.h"
#include "schema/Database.h"

namespace morva::goods {
namespace {

namespace col = quick_col;

const QString kFamilyOrder = QStringLiteral("F.Nombre, P.Id");

// What each column reads and what a title click orders by.
struct ColumnDef {
    const char* title;
    const char* select;
    const char* orderBy;
    bool editable;
    bool number;
};
// Indexed by quick_col, so a column added or moved here needs the same change in that enum. An
// orderBy that does not end in P.Id gets it appended in load().
const ColumnDef kColumns[col::kCount] = {
    {"Código", "P.Id", "P.Id", false, false},
    {"Producto", "P.Nombre", "P.Nombre", true, false},
    {"Existencia", "P.Existencia", "P.Existencia", true, true},
    {"Precio 1", "P.Precio1", "P.Precio1", true, true},
    {"Precio 2", "P.Precio2", "P.Precio2", true, true},
    {"Precio 3", "P.Precio3", "P.Precio3", true, true},
    {"Precio 4", "P.Precio4", "P.Precio4", true, true},
    {"Precio 5", "P.Precio5", "P.Precio5", true, true},
    {"Familia", "F.Nombre", "F.Nombre, P.Id", false, false},
    {"Proveedor", "(select V.Nombre from tbl_app_proveedores V where V.Id = P.Proveedor)", "P.Proveedor, P.Id", false,
     false},
    {"Costo", "P.Costo", "P.Costo", true, true},
    {"Codigo De Barras", "P.CodigoDeBarras", "P.CodigoDeBarras", true, false},
    {"Codigo de Proveedor", "P.CodigoProveedor", "P.CodigoProveedor", true, false},
    {"Descripción", "P.Descripcion", "P.Descripcion", true, false},
};

// Joins the expressions in table order, which lets fetchMore() read result column c straight into
// cell c.
QString selectList() {
    QStringList parts;
    for (const ColumnDef& c : kColumns) parts << QString::fromUtf8(c.select);
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QuickProductModel::QuickProductModel(db::Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

void QuickProductModel::showAll() { load(QString(), {}, kFamilyOrder); }

void QuickProductModel::searchCode(const QString& code) {
    const db::BoundCondition barcode = db_.dialect().equalsCi(QStringLiteral("P.CodigoDeBarras"),
                                                              QStringLiteral("barras"), code);
    const db::BoundCondition supplierCode = db_.dialect().equalsCi(QStringLiteral("P.CodigoProveedor"),
                                                                   QStringLiteral("proveedor"), code);
    // When the text yields no Id, 0 is bound so that the query keeps the same three conditions.
    QVariantMap params{{QStringLiteral("id"), productIdOf(code).value_or(0)}};
    params.insert(barcode.params);
    params.insert(supplierCode.params);
    load(QStringLiteral("P.Id = :id or ") + barcode.sql + QStringLiteral(" or ") + supplierCode.sql, params,
         kFamilyOrder);
    // load() has already read the first page, so empty rows mean no match. Only then are extra
    // barcodes tried; if that fails too, the grid stays empty.
    if (!rows_.isEmpty()) return;
    const db::BoundCondition extraBarcode = db_.dialect().equalsCi(QStringLiteral("Codigo"), QStringLiteral("codigo"),
                                                                   code);
    const QVariant extra = db_.scalar(QStringLiteral("select Producto from tbl_app_CodigosDeBarras where ") +
                                          extraBarcode.sql + db_.dialect().limit(1),
                                      extraBarcode.params);
    if (!extra.isNull()) load(QStringLiteral("P.Id = :id"), {{QStringLiteral("id"), extra}}, kFamilyOrder);
}

void QuickProductModel::searchName(const QString& text) {
    load(db_.dialect().likeCi(QStringLiteral("P.Nombre"), QStringLiteral(":nombre")),
         {{QStringLiteral("nombre"), QLatin1Char('%') + text + QLatin1Char('%')}}, kFamilyOrder);
}

void QuickProductModel::sortByColumn(int column) {
    if (column < 0 || column >= col::kCount) {
        // A column out of range keeps the current order but still drops the search condition. The
        // order already ends in P.Id, so load() does not append it again.
        load(QString(), {}, orderBy_);
        return;
    }
    load(QString(), {}, QString::fromUtf8(kColumns[column].orderBy));
}

void QuickProductModel::load(const QString& where, const QVariantMap& params, const QString& orderBy) {
    beginResetModel();
    where_ = where;
    params_ = params;
    orderBy_ = orderBy;
    // A click on Precio 1 gives "P.Precio1, P.Id". Without the Id, products of equal price could
    // come in a different order in each query, and OFFSET would then skip some or repeat them.
    if (!orderBy_.endsWith(QStringLiteral("P.Id"))) orderBy_ += QStringLiteral(", P.Id");  // pages need one order
    rows_.clear();
    // Set before fetchMore(), which returns at once when it is false.
    more_ = true;
    endResetModel();
    // Called after endResetModel() because it announces its own row insertion, which must not be
    // nested in a reset.
    fetchMore({});
}

bool QuickProductModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && more_; }

void QuickProductModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !more_) return;
    // The left join keeps products that have no family in the list.
    QString sql = QStringLiteral("select ") + selectList() +
                  QStringLiteral(" from tbl_app_productos P left join tbl_app_familias F on P.Familia = F.Id");
    if (!where_.isEmpty()) sql += QStringLiteral(" where ") + where_;
    // The rows already held are the offset: with 256 loaded, the next page starts at OFFSET 256.
    sql += QStringLiteral(" order by ") + orderBy_ + db_.dialect().limit(kPage) +
           QStringLiteral(" OFFSET %1").arg(rows_.size());
    QSqlQuery q = db_.exec(sql, params_);
    QList<QuickRow> page;
    while (q.next()) {
        QuickRow row;
        for (int c = 0; c < col::kCount; ++c) row << q.value(c);
        page << row;
    }
    // A full page means there may be more. 600 products arrive as 256, 256 and 88, and the 88 ends
    // the reading; exactly 256 take a second, empty page to find the end.
    more_ = page.size() == kPage;
    if (page.isEmpty()) return;
    // The last index is inclusive: 88 rows after 512 are announced as 512 to 599. An empty page
    // has to return earlier, as its last index would fall before its first.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size() - 1));
    rows_ << page;
    endInsertRows();
}

qint64 QuickProductModel::idAt(int row) const {
    // Returns 0 for a row outside the loaded ones, which callers take as no product.
    return row >= 0 && row < rows_.size() ? rows_[row][col::kId].toLongLong() : 0;
}

int QuickProductModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int QuickProductModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : col::kCount; }

QVariant QuickProductModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVariant& value = rows_[index.row()][index.column()];
    // Numbers go out as plain text for both display and editing; a null one falls through and
    // shows as an empty cell.
    if (kColumns[index.column()].number && !value.isNull()) return QString::fromStdString(plainText(value.toDouble()));
    return value;
}

QVariant QuickProductModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= col::kCount) return {};
    return QString::fromUtf8(kColumns[section].title);
}

Qt::ItemFlags QuickProductModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && kColumns[index.column()].editable) f |= Qt::ItemIsEditable;
    return f;
}

bool QuickProductModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !kColumns[index.column()].editable) return false;
    QVariant stored = value;
    if (kColumns[index.column()].number) {
        const QString text = value.toString().trimmed();
        // An emptied number cell is stored as 0, not as null. Negative values pass the sign check.
        const std::optional<double> number = text.isEmpty() ? std::optional<double>(0) : core::readNumber(text);
        if (!number || !storable(*number, Sign::Any)) return false;  // refused as a word is
        stored = *number;
    }
    const QuickRow before = rows_[index.row()];
    QuickRow after = before;
    after[index.column()] = stored;
    // An unchanged row counts as success without calling store, so leaving a cell as it was writes
    // nothing.
    if (after == before) return true;
    // The callback gets both whole rows and can compare them. With no callback set, the edit
    // changes only the row in memory.
    if (store && !store(before, after)) return false;
    // The row keeps its place even when the edited column is the one sorted by; the next load()
    // puts it in order.
    rows_[index.row()] = after;
    emit dataChanged(index, index);
    return true;
}

}  // namespace morva::goods
