#pragma once

#include <QDialog>
#include <QList>
#include <QTimer>

#include "pos/core/Pick.h"
#include "pos/sales/search/ProductResultsModel.h"
#include "ui_BuscaProductos.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Buscar Productos": finds products by name, family, extra information or
// code and hands the chosen rows to the screen that opened it. The text search
// runs once typing pauses; searches run off the screen's thread and the grid
// reads their rows a page at a time.
class TFrmBuscaProductos : public QDialog, public Ui::TFrmBuscaProductos {
    Q_OBJECT
public:
    explicit TFrmBuscaProductos(core::AppContext& ctx);

    // Shows the dialog for `request`'s caller (its caller code says which
    // rows are listed); the boxes keep their texts.
    void showFor(const core::PickRequest& request);

    // The text search with the boxes as they are; the code search. Their
    // first page arrives with resultsShown().
    void searchText();
    void searchCode();

    // How long typing pauses before the text search runs.
    static constexpr int kTypingPauseMs = 250;
    // The selected rows go to the caller, which closes the dialog.
    void pick();

signals:
    void resultsShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProductSearchScope scope() const;
    void fillFamilies();
    void showColumnsByPermission();
    void search(ProductSearchRunner::MakeQuery make);
    void showCount(qint64 count, bool atLeast);

    core::AppContext& ctx_;
    ProductResultsModel results_;
    QTimer typingPause_;
    core::PickRequest request_;
    QList<qint64> IndiceFAmilias;  // list position -> family Id; 0 is "--"
};

}  // namespace morva::sales
