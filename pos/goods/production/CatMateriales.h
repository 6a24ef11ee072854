#pragma once

#include <QList>
#include <QWidget>

#include "pos/goods/production/Materials.h"
#include "pos/goods/production/ui_CatMateriales.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// "Catálogo de Materiales": one material at a time, in table order.
class TFrmCatMateriales : public QWidget, public Ui::TFrmCatMateriales {
    Q_OBJECT
public:
    explicit TFrmCatMateriales(core::AppContext& ctx);

    // The search's pick (caller code 1): moves to that material.
    void showMaterial(qint64 id);
    bool editing() const { return mode_ != Mode::Browsing; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Mode { Browsing, Adding, Modifying };
    void nuevo();
    void modificar();
    void borrar();
    void aceptar();
    void cancelarEdicion();
    void moveTo(int index);
    void buscar();
    void setMode(Mode mode);
    void showCurrent();
    Material fromBoxes() const;

    core::AppContext& ctx_;
    MaterialCatalogue catalogue_;
    QList<qint64> ids_;
    int index_ = -1;
    Mode mode_ = Mode::Browsing;
};

}  // namespace morva::goods
