#pragma once

#include <QDialog>
#include <QList>

#include "ui_ModMovimientos.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

struct FinanceEntry;

// "Movimientos": a new income or expense entry ("Nuevo", which may post to a
// bank account) or the one being modified ("Modificar"); prints its receipt.
class TFrmModMovimientos : public QDialog, public Ui::TFrmModMovimientos {
    Q_OBJECT
public:
    explicit TFrmModMovimientos(core::AppContext& ctx);

    QString Tipo = QStringLiteral("Nuevo");
    int movimiento = 0;  // the entry modified
    QList<int> IndiceCategorias;
    QList<int> IndiceCuentas;

    // Fills the category list, none chosen.
    void reloadCategorias();
    void chooseCategoria(int id);
    void BtnAceptarClick();
    void BtnCancelarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FinanceEntry entry() const;
    void printReceipt(int id);

    core::AppContext& ctx_;
};

}  // namespace morva::reports
