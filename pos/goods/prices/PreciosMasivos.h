#pragma once

#include <QList>
#include <QWidget>

#include "pos/goods/prices/ui_PreciosMasivos.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Cambio Masivo de Precios": raises or lowers the ticked prices of every
// product of the ticked families, except the products listed one by one.
class TFrmPreciosMasivos : public QWidget, public Ui::TFrmPreciosMasivos {
    Q_OBJECT
public:
    explicit TFrmPreciosMasivos(core::AppContext& ctx);

    QList<qint64> indicefamilias;  // family Id of each entry of LstFamilias

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void agregarExcepcion();
    void quitarExcepcion();
    void aplicar();
    void limpiar();
    void resetExceptions();
    void appendEmptyRow();

    core::AppContext& ctx_;
};

}  // namespace morva::goods
