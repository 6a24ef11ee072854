#pragma once

#include <QWidget>

#include "ui_ExportaVentas.h"

class QFileDialog;

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Exportar Ventas": the sales of a range as the accounting journal text.
class TFrmExportaVentas : public QWidget, public Ui::TFrmExportaVentas {
    Q_OBJECT
public:
    explicit TFrmExportaVentas(core::AppContext& ctx);

    void BitBtn1Click();  // "Generar"
    void BitBtn2Click();  // "Guardar como..."

    QFileDialog* Guardarxml;

private:
    void save(const QString& path);

    core::AppContext& ctx_;
};

}  // namespace morva::reports
