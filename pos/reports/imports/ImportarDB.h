#pragma once

#include <QWidget>
#include <functional>

#include "ui_ImportarDB.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Importar datos desde Base de Datos Morva": the catalogue of another company
// database of the program, or a branch's sales taken off local stock.
class TFrmImportarDB : public QWidget, public Ui::TFrmImportarDB {
    Q_OBJECT
public:
    explicit TFrmImportarDB(core::AppContext& ctx);

    void BitBtn1Click();

    // The database file chosen by the user ("" when cancelled).
    std::function<QString()> chooseDatabase;

private:
    void ChkExistenciasClick();
    void RBActClick();
    void RBSinClick();
    void showPhase(const QString& status, int done, int total);

    core::AppContext& ctx_;
};

}  // namespace morva::reports
