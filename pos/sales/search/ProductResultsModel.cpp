/*
 * Feeds the product grid from pages that the runner delivers by signal. A search empties the rows
 * and asks for the first page; after that the view calls canFetchMore and fetchMore as it scrolls,
 * and addPage appends what arrives. more_ and loading_ together decide whether another page may be
 * requested.
 */
#include "pos/sales/search/ProductResultsModel.h"

#include <QLocale>

namespace morva::sales {
namespace {

// The titles follow the order of the Column enum, which indexes this array in headerData.
const char* const kTitles[ProductResultsModel::kColumns] = {
    "Código",   "Producto", "Precio 1", "Exs.",        "Precio 2",       "Precio 3",
    "Precio 4", "Precio 5", "Familia",  "Cod. Barras", "Cod. Proveedor", "Información Extra"};

// Two decimals with comma grouping: 1234.5 becomes "$1,234.50".
QString money(double value) { return QStringLiteral("$") + QLocale(QLocale::English).toString(value, 'f', 2); }

QString cell(const FoundProduct& p, int column) {
    switch (column) {
    case ProductResultsModel::ResCodigo:
        return QString::number(p.Id);
    case ProductResultsModel::ResProducto:
        return p.Nombre;
    case ProductResultsModel::ResPrecio1:
        return money(p.PrecioCIVA[0]);
    case ProductResultsModel::ResExs:
        return QString::number(p.Existencia);
    case ProductResultsModel::ResPrecio2:
    case ProductResultsModel::ResPrecio3:
    case ProductResultsModel::ResPrecio4:
    case ProductResultsModel::ResPrecio5:
        // Stock sits between the first and second prices in the enum, so the array index is
        // counted from ResPrecio2: ResPrecio4 is two further on, giving 2 + 1 = 3, the fourth
        // price.
        return money(p.PrecioCIVA[column - ProductResultsModel::ResPrecio2 + 1]);
    case ProductResultsModel::ResFamilia:
        return p.NombreFamilia;
    case ProductResultsModel::ResBarras:
        return p.CodigoDeBarras;
    case ProductResultsModel::ResProveedor:
        return p.CodigoProveedor;
    case ProductResultsModel::ResExtra:
        return p.Descripcion;
    default:
        return {};
    }
}

}  // namespace

// Any failure reported by the runner empties the grid before the message goes out, which also
// resets loading_ so that it doesn't stay set.
ProductResultsModel::ProductResultsModel(QObject* parent) : QAbstractTableModel(parent) {
    connect(&runner_, &ProductSearchRunner::pageReady, this, &ProductResultsModel::addPage);
    connect(&runner_, &ProductSearchRunner::countReady, this, &ProductResultsModel::countReady);
    connect(&runner_, &ProductSearchRunner::failed, this, [this](const QString& message) {
        clear();
        emit failed(message);
    });
}

void ProductResultsModel::clear() {
    beginResetModel();
    rows_.clear();
    more_ = false;
    loading_ = false;
    endResetModel();
}

// loading_ is set after clear(), which would reset it, and stays set until the first page arrives.
void ProductResultsModel::search(const db::ConnectionSettings& where, ProductSearchRunner::MakeQuery make) {
    clear();
    loading_ = true;
    runner_.search(where, std::move(make));
}

void ProductResultsModel::addPage(int offset, const QList<FoundProduct>& rows, bool more) {
    loading_ = false;
    more_ = more;
    // A page is accepted only if it continues the rows held: with 50 rows, offset 50 is appended
    // and offset 100 is dropped.
    if (offset != rows_.size()) return;
    if (!rows.isEmpty()) {
        // The range is inclusive: 20 rows added to 50 are announced as 50 to 69. An empty page
        // skips this, since its last index would fall before its first.
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
        rows_ << rows;
        endInsertRows();
    }
    if (offset == 0) emit firstPageShown();
}

// Returns 0 for a row outside the list, including the -1 of an invalid index; pick relies on that
// to ignore a missing selection.
qint64 ProductResultsModel::idAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row].Id : 0; }

int ProductResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ProductResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant ProductResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return cell(rows_[index.row()], index.column());
}

QVariant ProductResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
    return QString::fromUtf8(kTitles[section]);
}

bool ProductResultsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_ && !loading_;
}

// The next offset is the number of rows held. Setting loading_ first stops the view's repeated
// calls from requesting the same page twice.
void ProductResultsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    loading_ = true;
    runner_.fetchPage(int(rows_.size()));
}

}  // namespace morva::sales
