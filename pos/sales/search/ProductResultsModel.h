#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "pos/sales/search/ProductSearchRunner.h"

namespace morva::sales {

// The rows of the product search, read a page at a time as the grid scrolls
// to them, off the screen's thread.
class ProductResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ResCodigo,
        ResProducto,
        ResPrecio1,
        ResExs,
        ResPrecio2,
        ResPrecio3,
        ResPrecio4,
        ResPrecio5,
        ResFamilia,
        ResBarras,
        ResProveedor,
        ResExtra,
        kColumns
    };

    explicit ProductResultsModel(QObject* parent = nullptr);

    // Empties the rows and starts a new search.
    void search(const db::ConnectionSettings& where, ProductSearchRunner::MakeQuery make);
    void clear();
    qint64 idAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The first page of a search is in the rows.
    void firstPageShown();
    void countReady(qint64 count, bool atLeast);
    void failed(const QString& message);

private:
    void addPage(int offset, const QList<FoundProduct>& rows, bool more);

    ProductSearchRunner runner_;
    QList<FoundProduct> rows_;
    bool more_ = false;
    bool loading_ = false;
};

}  // namespace morva::sales
