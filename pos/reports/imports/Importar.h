#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "pos/reports/imports/ImportRun.h"
#include "ui_Importar.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// "Importar Datos desde Excel": products (tab "Productos") or customers (tab
// "Clientes") from a sheet of an .xls workbook, the column chosen for each
// field remembered for the next sheet with the same column names.
class TFrmImportar : public QWidget, public Ui::TFrmImportar {
    Q_OBJECT
public:
    explicit TFrmImportar(core::AppContext& ctx);
    ~TFrmImportar() override;

    void BitBtn1Click();
    void BitBtn50Click();
    void LstHojasChange();
    void LstHojas2Change();
    void BitBtn2Click();
    void BitBtn26Click();

    // The workbook chosen by the user ("" when cancelled), and how it is read.
    std::function<QString()> chooseWorkbook;
    std::function<std::unique_ptr<SheetReader>(const QString& path)> openWorkbook = openXlsWorkbook;

private:
    struct Tab;
    void openInto(Tab& tab);
    void showSheet(Tab& tab);
    // Saves the choices of the tab's lists; the sheet column chosen for each,
    // none when they could not be saved (the failure shown).
    std::optional<ColumnChoice> rememberChoices(Tab& tab);
    // Runs `work` off the window's thread on a connection of its own behind
    // the progress dialog. A failure outside the records is shown with the
    // engine's text as its detail, and gives false; a stop at a record is
    // thrown.
    bool inBackground(const std::function<void(db::Database&)>& work);
    // Runs an import; false when it failed (the failure shown, with the row
    // where it stopped at a record; otherwise the progress bar as it was).
    bool runImport(Tab& tab, ImportMode mode, const ColumnChoice& choice,
                   const std::function<int(db::Database&, const ImportInput&)>& import, int& written);
    bool confirmBoth(const QString& first, const QString& second);
    void rborrarClick();
    void RBCActualizarClick();

    core::AppContext& ctx_;
    std::unique_ptr<Tab> products_;
    std::unique_ptr<Tab> customers_;
};

}  // namespace morva::reports
