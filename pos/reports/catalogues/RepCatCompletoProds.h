#pragma once

#include <functional>

#include "pos/reports/ReportScreen.h"
#include "pos/reports/catalogues/CatalogueListings.h"

class QProgressBar;

namespace morva::reports {

// Every product with all its data, as a report or as the label scales' text file.
class TFrmRepCatCompletoProds : public ReportScreen {
    Q_OBJECT
public:
    explicit TFrmRepCatCompletoProds(core::AppContext& ctx);
    std::optional<ReportRequest> request() override;

    QRadioButton* RbId;
    QRadioButton* RbNombre;
    QRadioButton* RbFamilia;
    QRadioButton* RbVisual;
    QRadioButton* RbTexto;
    QProgressBar* PB;
    // The save dialog: the chosen file, empty when cancelled.
    std::function<QString()> chooseFile;

protected:
    bool prepareShow() override;

private:
    CatalogueOrder order() const;
    void exportText();
};

}  // namespace morva::reports
