/*
 * Runs the import window, whose two tabs for products and customers work alike through a Tab each.
 * Opening a workbook fills the list of sheets, and showing a sheet loads it into memory, fills the
 * grid and preselects the column lists. An import button first saves the choices, then checks the
 * required columns and asks twice, and only then runs the import on the loaded sheet. Database
 * work started by the buttons goes through inBackground, and progress comes back to the window's
 * thread as queued calls.
 */
#include "pos/reports/imports/Importar.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTableWidget>

#include "pos/core/AppContext.h"
#include "pos/core/BackgroundWork.h"
#include "pos/core/MessageService.h"
#include "pos/reports/imports/CustomerImport.h"
#include "pos/reports/imports/ImportTexts.h"
#include "pos/reports/imports/ProductImport.h"
#include "pos/reports/imports/SheetCells.h"

namespace morva::reports {

namespace {

// Shown by both tabs, and before as well as after the confirmations, so it names no particular
// column.
const QString kRequiredColumns = QStringLiteral("Por favor captura los nombres de las columnas obligatorias");
// The product counter left as it was after a stop at a record.
const QString kConsecutivoOcupado = QStringLiteral(
    "No fue posible actualizar el consecutivo de productos porque otro equipo tiene ocupada la tabla de productos");
// For a counter that failed for another reason than a busy table.
const QString kSinConsecutivo = QStringLiteral("No fue posible actualizar el consecutivo de productos");
const QString kSinColumnasRecordadas = QStringLiteral(
    "No fue posible leer las columnas elegidas la última vez, elígelas por favor");
const QString kRequiredColour = QStringLiteral("#ff9797");
const QString kOptionalColour = QStringLiteral("#ffffbb");

QString background(const QString& colour) { return QStringLiteral("background-color: %1;").arg(colour); }

}  // namespace

// One tab's workbook, sheet and widgets.
struct TFrmImportar::Tab {
    // Refers to one of the static tables of lists, which outlive the window.
    const QList<ImportList>& lists;
    QComboBox* hojas;
    QTableWidget* grid;
    QProgressBar* bar;
    // Null until a workbook has been opened; replaced only when the next one opens successfully.
    std::unique_ptr<SheetReader> workbook;
    // The sheet last shown. An import reads the records from here and not from the grid, so edits
    // in the grid would have no effect on it.
    Sheet sheet;
    // The combo boxes by list name, found once in the constructor. The form owns them.
    QHash<QString, QComboBox*> combos;
};

TFrmImportar::TFrmImportar(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmImportar"));
    // The values follow the order of the fields in Tab, so a field added there has to be added
    // here in the same place.
    products_.reset(new Tab{productLists(), LstHojas, DBGrid1, pb, nullptr, {}, {}});
    customers_.reset(new Tab{customerLists(), LstHojas2, DBGrid2, PbC, nullptr, {}, {}});
    for (Tab* tab : {products_.get(), customers_.get()}) {
        for (const ImportList& each : tab->lists) {
            // Works only after setupUi has created the widgets. A name that is not in the form
            // gives a null pointer here, which later lines use without a test.
            QComboBox* combo = findChild<QComboBox*>(each.list);
            tab->combos.insert(each.list, combo);
            // Index -1 means no choice, and rememberChoices leaves such a list out of the columns
            // handed to the import.
            connect(findChild<QToolButton*>(each.clearButton), &QToolButton::clicked, combo,
                    [combo] { combo->setCurrentIndex(-1); });
        }
    }
    // Set as a member so that another way of choosing can take its place; openInto relies only on
    // an empty text meaning cancelled.
    chooseWorkbook = [this] {
        QFileDialog abrir(this);
        abrir.setNameFilter(QStringLiteral("Excel Formato 97-2003 .xls (*.xls)"));
        abrir.setDefaultSuffix(QStringLiteral("xls"));
        abrir.setFileMode(QFileDialog::ExistingFile);
        return abrir.exec() == QDialog::Accepted ? abrir.selectedFiles().value(0) : QString();
    };

    LblObligatoriosTabProductos->setStyleSheet(background(kRequiredColour));
    LblOpcionalesTabProductos->setStyleSheet(background(kOptionalColour));
    // All product lists get the optional colour first and the required ones are repainted after
    // it; in the other order they would lose their mark.
    for (QComboBox* combo : products_->combos) combo->setStyleSheet(background(kOptionalColour));
    TxtProducto->setStyleSheet(background(kRequiredColour));
    txtprecio->setStyleSheet(background(kRequiredColour));
    for (QLabel* label : {LblTxtProducto, Lbltxtprecio, Lbltxtcodigobarras})
        label->setStyleSheet(QStringLiteral("color: red;"));
    LblObligatoriosTabClientes->setStyleSheet(QStringLiteral("color: red;"));
    LblTxtCNombre->setStyleSheet(QStringLiteral("color: red;"));
    // The two handlers are called by hand because the radio buttons are not connected yet, and the
    // barcode and customer Id need their marks for the mode the form starts with.
    rborrarClick();
    RBCActualizarClick();

    connect(BitBtn1, &QPushButton::clicked, this, &TFrmImportar::BitBtn1Click);
    connect(BitBtn50, &QPushButton::clicked, this, &TFrmImportar::BitBtn50Click);
    // activated comes only from a choice by the user, not from setCurrentIndex, which is why
    // openInto calls showSheet itself.
    connect(LstHojas, &QComboBox::activated, this, &TFrmImportar::LstHojasChange);
    connect(LstHojas2, &QComboBox::activated, this, &TFrmImportar::LstHojas2Change);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmImportar::BitBtn2Click);
    connect(BitBtn26, &QPushButton::clicked, this, &TFrmImportar::BitBtn26Click);
    // toggled fires for the button going off as well as for the one going on, so the handler can
    // run twice for one click. It only reads the current state, so the repeat does no harm.
    for (QRadioButton* mode : {rborrar, RbActualizar, RbAgregarNuevos})
        connect(mode, &QRadioButton::toggled, this, &TFrmImportar::rborrarClick);
    for (QRadioButton* mode : {RbCBorrar, RBCActualizar, RBCNuevos})
        connect(mode, &QRadioButton::toggled, this, &TFrmImportar::RBCActualizarClick);
    PageControl1->setCurrentWidget(TabProductos);
}

// Defined here because unique_ptr needs the complete Tab to delete it, and the header only
// declares that type.
TFrmImportar::~TFrmImportar() = default;

void TFrmImportar::BitBtn1Click() { openInto(*products_); }
void TFrmImportar::BitBtn50Click() { openInto(*customers_); }
void TFrmImportar::LstHojasChange() { showSheet(*products_); }
void TFrmImportar::LstHojas2Change() { showSheet(*customers_); }

void TFrmImportar::openInto(Tab& tab) {
    const QString path = chooseWorkbook();
    if (path.isEmpty()) return;
    try {
        // The assignment happens only when opening succeeds, so after a failure the tab keeps its
        // earlier workbook, sheet and choices.
        tab.workbook = openWorkbook(path);
    } catch (const WorkbookError& error) {
        ctx_.messages().showWithDetail(
            QStringLiteral("No se puede abrir el archivo %1 por favor revisa que este en el formato correcto. Gracias!")
                .arg(QFileInfo(path).fileName()),
            QString::fromStdString(error.what()), core::MessageKind::Error);
        return;
    }
    tab.hojas->clear();
    tab.hojas->addItems(tab.workbook->sheetNames());
    tab.hojas->setCurrentIndex(0);
    showSheet(tab);
}

void TFrmImportar::showSheet(Tab& tab) {
    // Covers a tab without a workbook and a workbook that gave no sheet names, where no item can
    // be current.
    if (!tab.workbook || tab.hojas->currentIndex() < 0) return;
    tab.sheet = tab.workbook->read(tab.hojas->currentText());
    tab.grid->clear();
    tab.grid->setColumnCount(int(tab.sheet.columns.size()));
    tab.grid->setHorizontalHeaderLabels(tab.sheet.columns);
    tab.grid->setRowCount(int(tab.sheet.rows.size()));
    // Rows may differ in length, so each is walked to its own end and the cells beyond it stay
    // empty. The table takes ownership of the items.
    for (int row = 0; row < tab.sheet.rows.size(); ++row)
        for (int column = 0; column < tab.sheet.rows.at(row).size(); ++column)
            tab.grid->setItem(row, column, new QTableWidgetItem(cellText(tab.sheet.rows.at(row).at(column))));

    // The columns chosen last time only preselect the lists: without them the
    // clerk chooses again.
    QHash<QString, QString> remembered;
    try {
        // On a failure remembered stays empty and the lists below are still filled, only without a
        // preselection.
        remembered = rememberedColumns(ctx_.cnn(), tab.lists);
    } catch (const db::DbError& error) {
        ctx_.messages().showWithDetail(kSinColumnasRecordadas, error.message(), core::MessageKind::Warning);
    }
    for (const ImportList& each : tab.lists) {
        QComboBox* combo = tab.combos.value(each.list);
        combo->clear();
        combo->addItems(tab.sheet.columns);
        // indexOf gives -1 for a name this sheet does not have, which leaves the list unchosen.
        // With the columns Clave and Nombre, a remembered Nombre selects index 1 and a remembered
        // Costo selects nothing. If two columns share a name, the first is taken.
        combo->setCurrentIndex(
            remembered.contains(each.list) ? int(tab.sheet.columns.indexOf(remembered.value(each.list))) : -1);
    }
}

// Gathers the choices in two forms: the column names go to the memory row, and the indexes go to
// the import, where they pick the right cell even if two headings are equal.
std::optional<ColumnChoice> TFrmImportar::rememberChoices(Tab& tab) {
    QHash<QString, QString> names;
    ColumnChoice choice;
    for (const ImportList& each : tab.lists) {
        const QComboBox* combo = tab.combos.value(each.list);
        names.insert(each.list, combo->currentText());
        if (combo->currentIndex() >= 0) choice.insert(each.list, combo->currentIndex());
    }
    // Saved before the caller checks or confirms anything, so the choices are kept even if the
    // import is then refused.
    if (!inBackground([&](db::Database& db) { rememberColumns(db, tab.lists, names); })) return std::nullopt;
    return choice;
}

bool TFrmImportar::confirmBoth(const QString& first, const QString& second) {
    // The second question is asked only after a yes to the first, and both need a yes.
    return ctx_.messages().confirm(first) && ctx_.messages().confirm(second);
}

bool TFrmImportar::inBackground(const std::function<void(db::Database&)>& work) {
    // The settings are copied on the window's thread and the connection is opened inside the work,
    // since a Qt SQL connection may be used only in the thread that created it. The lambda refers
    // to locals of this call, so runInBackground must not return before the work has ended.
    const db::ConnectionSettings where = ctx_.cnn().settings();
    try {
        core::runInBackground(kImportando, this, [&] {
            db::Database connection(where);
            work(connection);
        });
        return true;
    } catch (const StoppedAtRow&) {
        // This handler has to stand before the one for DbError. A BusyRowError is both types, and
        // the other handler would swallow it together with its sheet row.
        throw;
    } catch (const db::DbError& error) {
        ctx_.messages().showWithDetail(kNoSeImporto, error.message(), core::MessageKind::Error);
        return false;
    }
}

bool TFrmImportar::runImport(Tab& tab, ImportMode mode, const ColumnChoice& choice,
                             const std::function<int(db::Database&, const ImportInput&)>& import, int& written) {
    // Kept so that a failure outside the records can put the bar back as it was, including the
    // result of an earlier import.
    const int maximumBefore = tab.bar->maximum();
    const int valueBefore = tab.bar->value();
    tab.bar->setMaximum(int(tab.sheet.rows.size()));
    tab.bar->setValue(0);
    QProgressBar* bar = tab.bar;
    // progress is called from the working thread, where widgets must not be touched, so each step
    // is queued to the bar's own thread. A sheet of 3 records moves the bar through 1, 2 and 3 of
    // a maximum of 3.
    const ImportInput input{tab.sheet, choice, mode, [bar](int done) {
                                QMetaObject::invokeMethod(
                                    bar, [bar, done] { bar->setValue(done); }, Qt::QueuedConnection);
                            }};
    try {
        if (!inBackground([&](db::Database& db) { written = import(db, input); })) {
            tab.bar->setMaximum(maximumBefore);
            tab.bar->setValue(valueBefore);
            return false;
        }
    } catch (const StoppedAtRow& stop) {
        // A stop at a record empties the bar instead of restoring it, because none of the records
        // counted so far remain stored.
        tab.bar->setValue(0);
        ctx_.messages().showWithDetail(
            QStringLiteral("Proceso interrumpido por error provocado en linea: %1").arg(stop.sheetRow), stop.cause,
            core::MessageKind::Error);
        // The counter is reported in a message of its own, after the one for the record. A
        // retryable failure means that the table was busy, and the text is chosen accordingly.
        if (stop.counterFailure)
            ctx_.messages().showWithDetail(stop.counterFailure->retryable() ? kConsecutivoOcupado : kSinConsecutivo,
                                           stop.counterFailure->message(), core::MessageKind::Warning);
        return false;
    }
    tab.bar->setValue(tab.bar->maximum());
    return true;
}

// Imports the products. The name and the first price are needed in all modes, so they are checked
// before the mode is looked at and before anything is asked.
void TFrmImportar::BitBtn2Click() {
    const std::optional<ColumnChoice> remembered = rememberChoices(*products_);
    if (!remembered) return;
    const ColumnChoice& choice = *remembered;
    if (!choice.contains("TxtProducto") || !choice.contains("txtprecio")) {
        ctx_.messages().show(kRequiredColumns, core::MessageKind::Warning);
        return;
    }
    // Update stands unless one of the other two buttons is checked, and the last branch adds the
    // conditions that belong to it.
    ImportMode mode = ImportMode::Update;
    if (rborrar->isChecked()) {
        mode = ImportMode::DeleteAll;
        if (!confirmBoth(
                QStringLiteral(
                    "Has seleccionado la opción de borrar todo lo existente y cargar el catálogo completo, estas "
                    "seguro de querer hacerlo?"),
                QStringLiteral(
                    "Segunda Confirmación: Se borrarán todos los productos actuales y se cargaran nuevos, estas "
                    "de acuerdo?")))
            return;
    } else if (RbAgregarNuevos->isChecked()) {
        mode = ImportMode::AddAll;
        if (!confirmBoth(
                QStringLiteral("Has seleccionado la opción de agregar todo como producto nuevo, estas seguro?"),
                QStringLiteral("Segunda Confirmación: Todos los productos se crearán como nuevos, estas de acuerdo?")))
            return;
    } else {
        if (!confirmBoth(
                QStringLiteral(
                    "Ten en cuenta que si tus códigos no estan bien organizados en tu hoja de excel, tu catálogo "
                    "puede dañarse, por favor has un respaldo antes de realizar esta operación. ¿Estas seguro de "
                    "querer hacerlo?"),
                QStringLiteral(
                    "Segunda Confirmación: Si no has hecho respaldo de tu información tu catálogo puede dañarse, "
                    "estas de acuerdo?")))
            return;
        // Only an update needs the barcode, which finds the existing product. The test comes after
        // the two confirmations, and nothing has been imported by then.
        if (!choice.contains("txtcodigobarras")) {
            ctx_.messages().show(kRequiredColumns, core::MessageKind::Warning);
            return;
        }
    }
    int added = 0;
    // added receives the number returned by importProducts. After a failure runImport has already
    // told the user why, so nothing more is shown.
    if (runImport(*products_, mode, choice, importProducts, added))
        ctx_.messages().show(QStringLiteral("Proceso Terminado Exitósamente! Se agregaron %1 Registros.").arg(added));
}

// Imports the customers by the same steps as the products, with the name as the only column needed
// in all modes.
void TFrmImportar::BitBtn26Click() {
    const std::optional<ColumnChoice> remembered = rememberChoices(*customers_);
    if (!remembered) return;
    const ColumnChoice& choice = *remembered;
    if (!choice.contains("TxtCNombre")) {
        ctx_.messages().show(kRequiredColumns, core::MessageKind::Warning);
        return;
    }
    ImportMode mode = ImportMode::Update;
    if (RbCBorrar->isChecked()) {
        mode = ImportMode::DeleteAll;
        if (!confirmBoth(
                QStringLiteral(
                    "Has seleccionado la opción de borrar todos los clientes existentes y cargar el catálogo "
                    "completo, estas seguro de querer hacerlo?"),
                QStringLiteral(
                    "Segunda Confirmación: Se borrarán todos los clientes actuales y se cargaran nuevos, estas "
                    "de acuerdo?")))
            return;
    } else if (RBCNuevos->isChecked()) {
        mode = ImportMode::AddAll;
        if (!confirmBoth(QStringLiteral(
                             "Has seleccionado la opción de agregar todos los clientes del archivo como nuevos, estas "
                             "seguro de querer hacerlo?"),
                         QStringLiteral(
                             "Segunda Confirmación: Se Agregaran todos los clientes, si los clientes ya existen habrá "
                             "duplicidades, estas de acuerdo?")))
            return;
    } else {
        // Without the Id an update could not tell existing customers apart. Here the test comes
        // before the questions, unlike the barcode test for products.
        if (!choice.contains("TxtCId")) {
            ctx_.messages().show(
                QStringLiteral("Para la actualización de clientes, es indispensable el Id del cliente, por favor "
                               "verífica los datos seleccionados, gracias!"),
                core::MessageKind::Warning);
            return;
        }
        if (!confirmBoth(
                QStringLiteral(
                    "Has seleccionado la opción de actualizar todos los clientes existentes, estas seguro de "
                    "querer hacerlo?"),
                QStringLiteral("Segunda Confirmación: Se actualizarán todos los datos de los clientes existentes y se "
                               "agregarán los que no existen, estas de acuerdo?")))
            return;
    }
    // Filled because runImport asks for it; the closing message for customers gives no number.
    int written = 0;
    if (runImport(*customers_, mode, choice, importCustomers, written))
        ctx_.messages().show(QStringLiteral("Proceso de importación de clientes Terminado Exitósamente!"));
}

// The barcode is required only where it finds the products to update.
void TFrmImportar::rborrarClick() {
    txtcodigobarras->setStyleSheet(background(rborrar->isChecked() ? kOptionalColour : kRequiredColour));
}

void TFrmImportar::RBCActualizarClick() {
    // An empty style sheet takes the red away again, so the label is marked only while updating is
    // chosen.
    LblTxtCId->setStyleSheet(RBCActualizar->isChecked() ? QStringLiteral("color: red;") : QString());
}

}  // namespace morva::reports
