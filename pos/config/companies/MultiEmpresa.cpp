/*
 * Shows the companies in a table and passes the user's actions to CompanySetup. rows_ and the
 * table are filled in the same order, so the number of a table row is also the index of its
 * company. A successful creation or deletion reads the whole list again, while a click on a switch
 * changes just its own row.
 */
#include "pos/config/companies/MultiEmpresa.h"

#include <QHeaderView>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "ui_MultiEmpresa.h"

namespace morva::config {

TFrmMultiEmpresa::TFrmMultiEmpresa(core::AppContext& ctx) : ui(std::make_unique<Ui::TFrmMultiEmpresa>()), setup_(ctx) {
    ui->setupUi(this);
    ui->DBGrid1->setColumnCount(2);
    ui->DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("BaseDeDatos")});
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(ui->BtnCrearEmpresa, &QPushButton::clicked, this, &TFrmMultiEmpresa::crearEmpresa);
    connect(ui->BtnBorrarEmpresa, &QPushButton::clicked, this, &TFrmMultiEmpresa::borrarEmpresa);
    connect(ui->DBGrid1, &QTableWidget::currentCellChanged, this, [this] { showSwitches(); });
    // A click on a switch is saved at once.
    for (QCheckBox* box : {ui->ChkSincronizar, ui->ChkConfiguracionSeparada}) {
        // Uses clicked and not toggled: setChecked() in showSwitches() does not emit clicked, so
        // moving through the list saves nothing.
        connect(box, &QCheckBox::clicked, this, [this, box](bool on) {
            if (const CompanyRow* row = current()) {
                const QString column = box == ui->ChkSincronizar ? QStringLiteral("Sincronizar")
                                                                 : QStringLiteral("ConfiguracionSeparada");
                // The database goes first; if it throws, rows_ keeps the old value. The copy in
                // rows_ is updated because showSwitches() reads it when the user comes back to
                // this row.
                setup_.setSwitch(row->Id, column, on);
                const int at = ui->DBGrid1->currentRow();
                (column == QLatin1String("Sincronizar") ? rows_[at].Sincronizar : rows_[at].ConfiguracionSeparada) = on;
            }
        });
    }
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
TFrmMultiEmpresa::~TFrmMultiEmpresa() = default;

void TFrmMultiEmpresa::showModally() {
    reload();
    exec();
}

void TFrmMultiEmpresa::reload() {
    // Replaced before the table changes, because changing the table can move the current cell and
    // so call showSwitches(), which reads rows_.
    rows_ = setup_.companies();
    ui->DBGrid1->setRowCount(int(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        ui->DBGrid1->setItem(i, 0, new QTableWidgetItem(rows_[i].Empresa));
        ui->DBGrid1->setItem(i, 1, new QTableWidgetItem(rows_[i].BaseDeDatos));
    }
    if (!rows_.isEmpty()) ui->DBGrid1->setCurrentCell(0, 0);
    // Called directly as well, since the signal does not come when the first cell was already
    // current or the list is empty.
    showSwitches();
}

// The pointer leads into rows_ and holds only until the next reload(). With no selection the table
// gives -1, which the range test turns into null.
const CompanyRow* TFrmMultiEmpresa::current() const {
    const int at = ui->DBGrid1->currentRow();
    return at >= 0 && at < rows_.size() ? &rows_[at] : nullptr;
}

void TFrmMultiEmpresa::showSwitches() {
    const CompanyRow* row = current();
    // The main company has no switches to show, in step with setSwitch(), which ignores Id 1.
    const bool shown = row && row->Id != 1;
    ui->ChkSincronizar->setVisible(shown);
    ui->ChkConfiguracionSeparada->setVisible(shown);
    if (!shown) return;
    ui->ChkSincronizar->setChecked(row->Sincronizar);
    ui->ChkConfiguracionSeparada->setChecked(row->ConfiguracionSeparada);
}

void TFrmMultiEmpresa::crearEmpresa() {
    NewCompany company{ui->TxtEmpresa->text(), ui->ChkCopiarOperacion->isChecked(),
                       ui->ChkCopiarCatalogos->isChecked()};
    if (setup_.create(company)) reload();
}

void TFrmMultiEmpresa::borrarEmpresa() {
    if (const CompanyRow* row = current(); row && setup_.remove(*row)) reload();
}

}  // namespace morva::config
