#pragma once

#include <QWidget>

#include "pos/goods/production/ui_ProductoTerminado.h"

namespace morva::goods {

// "Producto Terminado": a window kept for the production menu; its search
// button does nothing yet.
class TFrmProductoTerminado : public QWidget, public Ui::TFrmProductoTerminado {
    Q_OBJECT
public:
    TFrmProductoTerminado() { setupUi(this); }
};

}  // namespace morva::goods
