#pragma once

#include <QDialog>
#include <QList>

#include "pos/core/Pick.h"
#include "pos/sales/search/ProductSearch.h"
#include "ui_BuscaProductos.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Buscar Productos": finds products by name, family, extra information or
// code and hands the chosen rows to the screen that opened it.
class TFrmBuscaProductos : public QDialog, public Ui::TFrmBuscaProductos {
    Q_OBJECT
public:
    explicit TFrmBuscaProductos(core::AppContext& ctx);

    // Shows the dialog for `request`'s caller (its caller code says which
    // rows are listed); the boxes keep their texts.
    void showFor(const core::PickRequest& request);

    // The text search with the boxes as they are; the code search.
    void searchText();
    void searchCode();
    // The selected rows go to the caller, which closes the dialog.
    void pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProductSearchScope scope() const;
    void fillFamilies();
    void showColumnsByPermission();
    void showRows(const QList<FoundProduct>& rows);

    core::AppContext& ctx_;
    core::PickRequest request_;
    QList<qint64> IndiceFAmilias;  // list position -> family Id; 0 is "--"
};

}  // namespace morva::sales
