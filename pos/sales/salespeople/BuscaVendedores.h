#pragma once

#include <QDialog>
#include <QList>

#include "pos/core/Pick.h"
#include "ui_BuscaVendedores.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Buscar Vendedores": the salespeople whose name contains the text typed;
// the chosen one goes, by Id, to the screen that opened the dialog. Keeps its
// text and list between uses.
class TFrmBuscaVendedores : public QDialog, public Ui::TFrmBuscaVendedores {
    Q_OBJECT
public:
    explicit TFrmBuscaVendedores(core::AppContext& ctx);

    void showFor(const core::PickRequest& request);
    void search();
    // The highlighted salesperson goes to the caller.
    void pick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::AppContext& ctx_;
    core::PickRequest request_;
    QList<qint64> ids_;  // row -> salesperson Id
};

}  // namespace morva::sales
