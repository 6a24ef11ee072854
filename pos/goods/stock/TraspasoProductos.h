#pragma once

#include <QWidget>
#include <optional>

#include "pos/core/Pick.h"
#include "pos/goods/stock/ui_TraspasoProductos.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Traspaso entre Productos": stock of one product becomes stock of another
// in the main store (a box opened into units).
class TFrmTraspasoProductos : public QWidget, public Ui::TFrmTraspasoProductos, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmTraspasoProductos(core::AppContext& ctx);

    void takePick(const core::Pick& pick) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Side {
        QLineEdit* code;
        QLineEdit* quantity;
        QLabel* name;
        std::optional<qint64> producto;
    };
    void resolve(Side& side);
    void buscar(int opcion);
    void guardar();
    void limpiar();

    core::AppContext& ctx_;
    Side origen_;
    Side destino_;
};

}  // namespace morva::goods
