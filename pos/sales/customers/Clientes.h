#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "pos/core/Pick.h"
#include "schema/KeyedRows.h"
#include "ui_Clientes.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// The customer catalogue ("Actualizar Catálogo"): browses, adds, modifies and
// deletes tbl_app_clientes rows, gives cards for the e-wallet and opens the
// customer's history, extra data, categories and opening balances.
class TFrmClientes : public QWidget, public Ui::TFrmClientes, public core::PickCaller {
    Q_OBJECT
public:
    explicit TFrmClientes(core::AppContext& ctx);

    // Opened by "&Alta Cliente" of the customer search: starts adding, and
    // the first customer saved goes to the screen that opened the search;
    // then the catalogue closes.
    void addFor(const core::PickRequest& request);
    // The customer search's pick ("Buscar"): moves to that customer.
    void takePick(const core::Pick& pick) override;

    // The customer shown; 0 when there is none.
    qint64 currentId() const { return current_; }
    void moveTo(qint64 id);

    void agregar();
    void modificar();
    void cancelar();
    void guardar();
    void borrar();
    void monedero();  // "Asignar Monedero" / "Remover Monedero"

    int AltaAuto = 0;           // 1: adding for the customer search's caller
    bool ClienteNuevo = false;  // between "&Agregar" and the first save

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Mode { Browsing, Adding, Modifying };
    // Every activation: categories again, buttons by permission.
    void FormActivate();
    void loadLists();
    void loadCategories();
    void showRow(const QVariantMap& row);
    QVariantMap readBoxes() const;
    void setMode(Mode mode);
    void creditToggled();
    void step(int by);  // moves through the ids by `by` places, stopping at the ends
    void openSaldos();
    QString captionOfWallet() const;

    core::AppContext& ctx_;
    db::KeyedRows rows_;
    QList<qint64> ids_;
    qint64 current_ = 0;
    QString monedero_;
    Mode mode_ = Mode::Browsing;
    core::PickRequest newCustomerFor_;
    QList<qint64> IndiceVendedores, IndiceCategorias, IndiceDescuentos;  // list position -> Id
};

}  // namespace morva::sales
