#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "pos/config/companies/CompanySetup.h"

namespace Ui {
class TFrmMultiEmpresa;
}

namespace morva::core {
class AppContext;
}

namespace morva::config {

// "Configuración Multiempresa": the companies of the main database, with
// their creation, deletion and the two switches of each one but the main.
class TFrmMultiEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMultiEmpresa(core::AppContext& ctx);
    ~TFrmMultiEmpresa() override;

    // Reads the list again and shows the dialog modally.
    void showModally();

private:
    std::unique_ptr<Ui::TFrmMultiEmpresa> ui;
    void reload();
    void showSwitches();
    void crearEmpresa();
    void borrarEmpresa();
    // The selected row; null when none.
    const CompanyRow* current() const;

    CompanySetup setup_;
    QList<CompanyRow> rows_;
};

}  // namespace morva::config
