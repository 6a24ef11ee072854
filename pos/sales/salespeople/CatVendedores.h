#pragma once

#include <QList>
#include <QWidget>

#include "pos/core/Pick.h"
#include "schema/KeyedRows.h"
#include "ui_CatVendedores.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Catálogo de Vendedores/Repartidores": browses, adds, modifies and deletes
// tbl_app_vendedores rows. Customers and documents keep the Id of a
// salesperson deleted.
class TFrmCatVendedores : public QWidget, public Ui::TFrmCatVendedores, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmCatVendedores(core::AppContext& ctx);

    // The salesperson search's pick: moves to that salesperson.
    void takePick(const core::Pick& pick) override;

    qint64 currentId() const { return current_; }
    void moveTo(qint64 id);
    void nuevo();
    void modificar();
    void aceptar();
    void cancelar();
    void borrar();

private:
    enum class Mode { Browsing, Adding, Modifying, Deleting };
    bool editing() const { return mode_ == Mode::Adding || mode_ == Mode::Modifying; }
    void setMode(Mode mode);
    void step(int by);
    QList<QLineEdit*> boxes() const;

    core::AppContext& ctx_;
    db::KeyedRows rows_;
    QList<qint64> ids_;
    qint64 current_ = 0;
    Mode mode_ = Mode::Browsing;
};

}  // namespace morva::sales
