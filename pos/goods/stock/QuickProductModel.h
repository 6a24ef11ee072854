#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>
#include <functional>

namespace morva::db {
class Database;
}

namespace morva::goods {

// Columns of the quick product grid, in the order a title click sorts by.
namespace quick_col {
enum {
    kId,
    kNombre,
    kExistencia,
    kPrecio1,
    kPrecio5 = kPrecio1 + 4,
    kFamilia,
    kProveedor,
    kCosto,
    kCodigoDeBarras,
    kCodigoProveedor,
    kDescripcion,
    kCount
};
}

// One product as the quick grid holds it, the values in column order.
using QuickRow = QList<QVariant>;

// Every product (or those a search names), read in pages as the view
// scrolls to them. Editing a cell stores its row through `store`, which gets
// the row as read and as edited; a refusal leaves the cell as it was.
class QuickProductModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QuickProductModel(db::Database& db, QObject* parent = nullptr);

    // All products, by family name and Id.
    void showAll();
    // Code: the product with that Id, barcode or supplier code, else the
    // owner of that extra barcode, else none.
    void searchCode(const QString& code);
    // Products whose name holds the text, by family name and Id.
    void searchName(const QString& text);
    // All products in ascending order of a column.
    void sortByColumn(int column);

    std::function<bool(const QuickRow& before, const QuickRow& after)> store;
    qint64 idAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int kPage = 256;

private:
    void load(const QString& where, const QVariantMap& params, const QString& orderBy);

    db::Database& db_;
    QString where_;
    QVariantMap params_;
    QString orderBy_;
    QList<QuickRow> rows_;
    bool more_ = false;
};

}  // namespace morva::goods
