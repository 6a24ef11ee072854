#pragma once

#include <QDialog>

#include "pos/goods/purchases/PurchaseDrafts.h"
#include "pos/goods/purchases/ui_ComprasGuardadas.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

class TFrmCompras;

// "Compras Guardadas": parks the purchase screen's capture under a name
// (`saving`: the name panel shown) or brings one back into it.
class TFrmComprasGuardadas : public QDialog, public Ui::TFrmComprasGuardadas {
    Q_OBJECT
public:
    TFrmComprasGuardadas(core::AppContext& ctx, TFrmCompras& Padre, bool saving);

    void reload();

private:
    void guardar();
    void abrir();
    void borrar();
    std::optional<qint64> selected() const;

    core::AppContext& ctx_;
    TFrmCompras& Padre;
    PurchaseDrafts drafts_;
    QList<DraftListRow> rows_;
};

}  // namespace morva::goods
