/*
 * Feeds the purchase screen's widgets into capture_ and paints the capture back into the grid, the
 * boxes and the labels. A code that is typed, picked or imported is resolved into found_, then
 * quantity and cost are filled in, and agregar turns the three into a line of capture_.lines.
 * Arithmetic runs on capture_.boxes, so readBoxes has to come before a calculation, a save or a
 * draft. Writing to the widgets emits the same signals as the user does, and filling_ is raised
 * meanwhile to mute those slots. aceptar hands capture and choices to PurchaseSave and empties the
 * screen once an id comes back.
 */
#include "pos/goods/purchases/Compras.h"

#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>

#include "common/Decimal.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/DeviceSettings.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/SessionRoutines.h"
#include "pos/devices/ScaleWeightSource.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/goods/purchases/ComprasGuardadas.h"
#include "pos/goods/purchases/LotesyCaducidades.h"
#include "pos/goods/purchases/PurchaseImport.h"
#include "pos/goods/purchases/PurchaseReports.h"
#include "pos/goods/purchases/PurchaseTexts.h"
#include "pos/goods/purchases/PurchaseVoucher.h"
#include "schema/Clock.h"
#include "schema/Database.h"

namespace morva::goods {

namespace perm = core::permission;
namespace col = purchase_col;
namespace texts = purchase_texts;

namespace {

// Matched to the purchase_col constants by position alone, so a column inserted there needs its
// caption at the same index here; the first one is a narrow margin without a caption.
const QStringList kTitles{QString(),
                          QStringLiteral("Codigo"),
                          QStringLiteral("Producto"),
                          QStringLiteral("Cantidad"),
                          QStringLiteral("Costo Factura"),
                          QStringLiteral("Total Factura"),
                          QStringLiteral("Costo Real"),
                          QStringLiteral("Precio 1"),
                          QStringLiteral("Precio1 Sugerido"),
                          QStringLiteral("Precio 2"),
                          QStringLiteral("Precio 3"),
                          QStringLiteral("Precio 4"),
                          QStringLiteral("Precio 5"),
                          QStringLiteral("Código De Barras"),
                          QStringLiteral("Código de Provedor")};
// Pixels, in the same order as kTitles. A column without an entry here would get width 0 and be
// invisible.
const int kWidths[col::kCount] = {10, 100, 200, 70, 100, 100, 70, 70, 85, 70, 70, 70, 70, 90, 90};

// The suggested price lies between Precio 1 and Precio 2 in the grid and is computed, so price 1
// is tested apart from the range of prices 2 to 5.
bool editable(int column) {
    return column == col::kCantidad || column == col::kPrecio1 || (column >= col::kPrecio2 && column <= col::kPrecio5);
}

// Accepts the main and the keypad Enter. The type is tested first because the cast is valid for
// key events only.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The order matters: the columns exist before SetupGrid paints them, and wire comes last so that
// filling combos and boxes here does not run the slots.
TFrmCompras::TFrmCompras(core::AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), capture_(ctx.cnn(), ctx.conf()) {
    setupUi(this);
    // dialogBatches_ owns the default provider while batches_ merely points at the one in use, so
    // setBatchProvider can swap in another without taking ownership.
    dialogBatches_ = std::make_unique<DialogBatches>(ctx_, this);
    batches_ = dialogBatches_.get();
    for (QLineEdit* box : {Edit1, Edit2, Edit5, Edit6, Edit7, Edit8}) core::acceptOnlyAmounts(box);
    for (QLineEdit* box : {Edit1, Edit2, Edit7}) box->setText(QStringLiteral("0"));
    cmbfecha->setDateTime(ctx_.clock().now());
    RbPrincipal->setChecked(true);
    CmbAlmacenes->setEnabled(false);
    // Units and packages exclude only each other, apart from the window's other radio buttons.
    auto* quantityKind = new QButtonGroup(this);
    quantityKind->addButton(RbUnidades);
    quantityKind->addButton(RbPaquetes);
    RbUnidades->setChecked(true);
    // Stays hidden until resolveCode finds a product that is sold in packages.
    RbPaquetes->setVisible(false);
    Label16->setVisible(false);
    loadCategories();
    loadSuppliers();
    loadWarehouses();
    setupColumns();
    SetupGrid();
    wire();
}

TFrmCompras::~TFrmCompras() = default;

void TFrmCompras::wire() {
    // Enter, Down and the loss of focus in these four boxes are handled in eventFilter.
    Edit3->installEventFilter(this);
    Edit5->installEventFilter(this);
    Edit6->installEventFilter(this);
    Edit8->installEventFilter(this);
    auto* borrar = new QAction(QStringLiteral("Borrar Linea"), grid);
    borrar->setObjectName(QStringLiteral("BorrarLinea1"));
    grid->addAction(borrar);
    connect(borrar, &QAction::triggered, this, &TFrmCompras::borrarLinea);
    connect(BitBtn7, &QPushButton::clicked, this, &TFrmCompras::borrarLinea);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCompras::agregar);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmCompras::buscar);
    // textChanged also fires on setText, which is why boxesChanged has to test filling_.
    for (QLineEdit* box : {Edit1, Edit2, Edit7})
        connect(box, &QLineEdit::textChanged, this, &TFrmCompras::boxesChanged);
    // RbPrincipal toggles both when it is chosen and when it is left, so this one connection
    // covers both directions.
    connect(RbPrincipal, &QRadioButton::toggled, this, [this] { CmbAlmacenes->setEnabled(RbAlmacen->isChecked()); });
    // A credit purchase carries no finance category; choices() leaves it out too, even if the
    // disabled combo still shows one.
    connect(ChkCredito, &QCheckBox::toggled, this, [this](bool on) { CmbCate->setEnabled(!on); });
    // clicked is emitted for the user's clicks but not for setChecked, so code that sets the box
    // must call setCurrencyDecimals itself, as loadDraft does.
    connect(CheckBox1, &QCheckBox::clicked, this, &TFrmCompras::setCurrencyDecimals);
    connect(ChkPrecio1Aut, &QCheckBox::clicked, this, &TFrmCompras::setCurrencyDecimals);
    connect(grid, &QTableWidget::cellChanged, this, &TFrmCompras::cellEdited);
    connect(cancelar, &QPushButton::clicked, this, &TFrmCompras::cancelarCompra);
    connect(Aceptar, &QPushButton::clicked, this, &TFrmCompras::aceptar);
    connect(BitBtn18, &QPushButton::clicked, this, &TFrmCompras::importar);
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { openDrafts(true); });
    connect(BtnAbrir, &QPushButton::clicked, this, [this] { openDrafts(false); });
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmCompras::modificarComprobante);
    // The purchase order, reprint and cancellation dialogs belong to their own screens.
    const auto openDialog = [this](const QString& screen, const QString& caption) {
        if (ctx_.mainWindow()) ctx_.mainWindow()->openDialog(screen, caption);
    };
    connect(BitBtn2, &QPushButton::clicked, this, [openDialog] {
        openDialog(QStringLiteral("TFrmHistorialOrdenesCompra"), QStringLiteral("Ordenes de Compra"));
    });
    connect(BitBtn5, &QPushButton::clicked, this,
            [openDialog] { openDialog(QStringLiteral("TFrmReimpresionCompras"), QStringLiteral("Reimpresiones")); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [openDialog] { openDialog(QStringLiteral("TFrmCancelCompras2"), QStringLiteral("Cancelaciones")); });
}

// IndiceProveedores runs parallel to the combo: the id at position n belongs to item n, and
// choices() and loadDraft convert between them by position. Sorting or filtering the combo alone
// would assign purchases to the wrong supplier.
void TFrmCompras::loadSuppliers() {
    ComboBox1->clear();
    IndiceProveedores.clear();
    for (const domain::Choice& supplier : domain::ChoiceLists(ctx_.cnn()).suppliers()) {
        IndiceProveedores << supplier.id;
        ComboBox1->addItem(supplier.name);
    }
    ComboBox1->setCurrentIndex(-1);
}

void TFrmCompras::loadCategories() {
    CmbCate->clear();
    for (const domain::Choice& category : domain::ChoiceLists(ctx_.cnn()).financeCategories())
        CmbCate->addItem(category.name, category.id);
    CmbCate->setCurrentIndex(-1);
}

// Runs again whenever the window is shown or activated, so the chosen id is remembered across the
// refill. If that warehouse is no longer listed, findData gives -1 and nothing is selected.
void TFrmCompras::loadWarehouses() {
    const QVariant chosen = CmbAlmacenes->currentData();
    CmbAlmacenes->clear();
    for (const domain::Choice& almacen : domain::ChoiceLists(ctx_.cnn()).warehouses())
        CmbAlmacenes->addItem(almacen.name, almacen.id);
    CmbAlmacenes->setCurrentIndex(chosen.isValid() ? CmbAlmacenes->findData(chosen) : -1);
}

void TFrmCompras::applyPermissions() {
    const core::Permissions permissions(ctx_);
    BitBtn5->setEnabled(permissions.Activado(perm::kPurchaseReprint));
    BitBtn4->setEnabled(permissions.Activado(perm::kPurchaseCancellation));
    BitBtn6->setEnabled(permissions.Activado(perm::kTemplateDesign));
}

// Warehouses and permissions are read again each time the user comes back to the window, so
// changes made meanwhile on other screens show up without reopening it.
bool TFrmCompras::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        loadWarehouses();
        applyPermissions();
    }
    return QWidget::event(event);
}

void TFrmCompras::keyPressEvent(QKeyEvent* event) {
    // F4 from any box of the screen: the boxes leave it to their window.
    if (event->key() == Qt::Key_F4) {
        buscar();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true swallows the key; focus events go on to the base class, because the box still
// needs them for its own cursor and selection.
bool TFrmCompras::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit3) {
        if (isEnter(event)) {
            if (Edit3->text().trimmed().isEmpty()) buscar();
            else resolveCode(true);
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            // The grid has a blank row even without lines, so the cell is chosen only when there
            // is a line to edit.
            if (!capture_.lines.isEmpty()) grid->setCurrentCell(0, col::kPrecio1);
            grid->setFocus();
            return true;
        }
        // Leaving the box resolves its code as well. When Enter did it, resolveCode moves the
        // focus itself and that causes this very FocusOut; resolvingByEnter_ keeps the code from
        // being resolved twice.
        if (event->type() == QEvent::FocusOut && !resolvingByEnter_ && !Edit3->text().isEmpty()) resolveCode(false);
    } else if (watched == Edit6 && isEnter(event)) {
        // With packages chosen, the cost proposed by resolveCode is replaced by the cost of a
        // whole package before the user reaches the box.
        if (RbPaquetes->isChecked() && found_) Edit5->setText(capture_.packageCost(*found_));
        Edit5->setFocus();
        return true;
    } else if (watched == Edit5 && isEnter(event)) {
        agregar();
        return true;
    } else if (watched == Edit8 && event->type() == QEvent::FocusOut) {
        duplicateCheck();
    }
    return QWidget::eventFilter(watched, event);
}

// The answer does not come back from this call: the search screen delivers it to takePick, since
// the request names this form as the caller.
void TFrmCompras::buscar() {
    if (!ctx_.mainWindow()) return;
    ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                core::PickRequest(this, 0, core::search_caller::kPurchaseProducts));
}

// Just the first id is used. It is placed in the code box as if typed, and Enter or leaving the
// box then resolves it.
void TFrmCompras::takePick(const core::Pick& pick) {
    if (pick.ids.isEmpty()) return;
    Edit3->setText(pick.ids.first());
    Edit3->setFocus();
}

// Looks the code up and prepares the quantity and cost boxes for it. The boxes are read first so
// the capture sees the current check marks, soloCodigoProveedor among them. On failure found_ is
// left empty, which makes agregar refuse and importFrom skip the line.
void TFrmCompras::resolveCode(bool byEnter) {
    readBoxes();
    found_ = capture_.resolve(Edit3->text());
    if (!found_) {
        ctx_.messages().show(texts::kNoExisteProducto);
        Edit3->setFocus();
        Edit3->selectAll();
        return;
    }
    Label8->setText(found_->nombre);
    // A product with package units starts on packages, one with 0 on units with the other choice
    // hidden.
    const bool packages = found_->unidadesPaquete > 0;
    RbPaquetes->setVisible(packages);
    (packages ? RbPaquetes : RbUnidades)->setChecked(true);
    // Covers the focus changes below, up to the reset after them.
    resolvingByEnter_ = byEnter;
    // The scale is asked only if it is switched on in the configuration and the product is marked
    // for weighing on purchase; otherwise the quantity is typed.
    if (core::isOne(ctx_.conf().ConfBasAct) && found_->basculaCompras) {
        readScale();
    } else {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    }
    resolvingByEnter_ = false;
    Edit5->setText(capture_.proposedCost(*found_, byEnter));
}

// Fills the quantity from the scale. The box is locked during the reading and must be enabled
// again before setFocus, as a disabled widget cannot take the focus. With a message the user stays
// on the quantity to type it, otherwise the cost is next.
void TFrmCompras::readScale() {
    Edit6->setEnabled(false);
    devices::ScaleWeightSource scale(core::scaleSettingsOf(ctx_.conf()));
    const ScaleQuantity reading = readScaleQuantity(scale);
    Edit6->setText(reading.cantidad);
    Edit6->setEnabled(true);
    if (!reading.message.isEmpty()) {
        ctx_.messages().show(reading.message);
        Edit6->setFocus();
        return;
    }
    Edit5->setFocus();
}

// Adds the product of the last successful resolveCode, whatever the code box says by now. The
// boxes are read first because the line is computed with the current charges and tax marks.
void TFrmCompras::agregar() {
    if (!found_) {
        ctx_.messages().show(texts::kNoExisteProducto);
        Edit3->setFocus();
        return;
    }
    readBoxes();
    const PurchaseCapture::Added added = capture_.addLine(*found_, Edit6->text(), Edit5->text(),
                                                          RbPaquetes->isChecked());
    if (added != PurchaseCapture::Added::Yes) {
        // A refused line changes nothing on screen: found_ and the texts stay, and the focus goes
        // to the box at fault with its text selected, so typing replaces it. Both quantity
        // refusals lead to Edit6.
        const bool cost = added == PurchaseCapture::Added::CostRefused;
        ctx_.messages().show(cost                                               ? texts::kCostoNoValido
                             : added == PurchaseCapture::Added::QuantityRefused ? texts::kCantidadNoValida
                                                                                : texts::kCantidadCero);
        QLineEdit* box = cost ? Edit5 : Edit6;
        box->setFocus();
        box->selectAll();
        return;
    }
    showBoxes();
    showLines();
    // Emptied so that another Enter on the cost box cannot add the same product again. The code
    // box is cleared too, and eventFilter ignores a focus loss while it is empty.
    found_.reset();
    for (QLineEdit* box : {Edit5, Edit3, Edit6}) box->clear();
    Label8->clear();
    RbPaquetes->setVisible(false);
    RbUnidades->setChecked(true);
    Edit6->setEnabled(true);
    Edit3->setFocus();
}

void TFrmCompras::borrarLinea() {
    const int row = grid->currentRow();
    if (!ctx_.messages().confirm(texts::kBorrarLinea)) return;
    // Rules out the blank row at the end: with 3 lines the grid has rows 0 to 3, and row 3 has no
    // line behind it.
    if (row < 0 || row >= capture_.lines.size()) return;
    readBoxes();
    capture_.deleteLine(row);
    showLines();
    Edit3->setFocus();
}

void TFrmCompras::cancelarCompra() {
    if (!ctx_.messages().confirm(texts::kCancelarCompra)) return;
    SetupGrid();
    clearLabels();
}

void TFrmCompras::SetupGrid() {
    capture_.clear();
    showLines();
}

// A full round trip: widgets to capture, calculation, and the resulting texts and lines back to
// the widgets.
void TFrmCompras::CalcTot() {
    readBoxes();
    capture_.CalcTot();
    showBoxes();
    showLines();
}

// With no lines and a zero total showLines does not touch the amounts, so these labels have to be
// blanked separately after SetupGrid.
void TFrmCompras::clearLabels() {
    for (QLabel* label : {Label16, Label18, Label14, Label12}) label->clear();
}

// Without the test, showBoxes writing a box would start another CalcTot from inside the running
// one.
void TFrmCompras::boxesChanged() {
    if (filling_) return;
    CalcTot();
}

// Writes to the configuration shared through ctx_, so the choice reaches beyond this window.
void TFrmCompras::setCurrencyDecimals() { ctx_.conf().DecimalesMoneda = CheckBox1->isChecked() ? 4 : 2; }

// The guard skips the changes showLines makes itself, the blank last row and the read-only
// columns. A new quantity alters the amounts and needs CalcTot; a new price only needs a repaint,
// which also renews the row's red mark.
void TFrmCompras::cellEdited(int row, int column) {
    if (filling_ || row < 0 || row >= capture_.lines.size() || !editable(column)) return;
    capture_.lines[row][column] = grid->item(row, column)->text();
    if (column == col::kCantidad) CalcTot();
    else showLines();
}

void TFrmCompras::readBoxes() {
    PurchaseBoxes& boxes = capture_.boxes;
    boxes.Flete = Edit1->text();
    boxes.OtrosGastos = Edit2->text();
    boxes.Descuento = Edit7->text();
    boxes.costosConImpuestos = ChkCostosCImpuestos->isChecked();
    boxes.preciosConImpuestos = ChkIVA->isChecked();
    boxes.precio1Automatico = ChkPrecio1Aut->isChecked();
    boxes.cuatroDecimales = CheckBox1->isChecked();
    boxes.soloCodigoProveedor = ChkCodProveedor->isChecked();
}

void TFrmCompras::showBoxes() {
    filling_ = true;
    const PurchaseBoxes& boxes = capture_.boxes;
    // Equal text is left alone because setText moves the cursor to the end, which would disturb
    // someone typing in the middle of the box.
    for (auto [box, text] : {std::pair{Edit1, boxes.Flete}, {Edit2, boxes.OtrosGastos}, {Edit7, boxes.Descuento}})
        if (box->text() != text) box->setText(text);
    filling_ = false;
}

// Once: the grid widens a column to its caption when it shows, and keeps the
// widths the user gives the columns afterwards.
void TFrmCompras::setupColumns() {
    // The count comes first: labels are applied only to columns that already exist.
    grid->setColumnCount(col::kCount);
    grid->setHorizontalHeaderLabels(kTitles);
    for (int c = 0; c < col::kCount; ++c) grid->setColumnWidth(c, kWidths[c]);
    grid->verticalHeader()->setDefaultSectionSize(15);
    grid->verticalHeader()->setVisible(false);
}

// Repaints the whole grid from capture_.lines, which stays the source of truth. filling_ is raised
// because each setText on an item fires cellChanged.
void TFrmCompras::showLines() {
    filling_ = true;
    const QList<QStringList>& lines = capture_.lines;
    grid->setRowCount(int(lines.size()) + 1);  // the empty row for the next line
    for (int row = 0; row <= lines.size(); ++row) {
        const bool line = row < lines.size();
        // The whole row turns red, not just the price cell; the empty brush below gives a row its
        // normal background back once its price is corrected.
        const bool red = line && PurchaseCapture::belowSuggestion(lines[row]);
        for (int c = 0; c < col::kCount; ++c) {
            // Items are kept: this may run from the signal of the cell being edited.
            QTableWidgetItem* item = grid->item(row, c);
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(row, c, item);
            }
            item->setText(line ? lines[row][c] : QString());
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (line && editable(c)) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            item->setBackground(red ? QBrush(Qt::red) : QBrush());
        }
    }
    Label12->setText(lines.isEmpty() ? QString() : QString::number(lines.size()));
    // An empty capture with a zero total leaves the amount labels as they are.
    if (!lines.isEmpty() || capture_.Total != 0) {
        Label16->setText(capture_.money(capture_.Descuento));
        Label18->setText(capture_.money(capture_.Iva));
        Label25->setText(capture_.money(capture_.IEPS));
        Label23->setText(capture_.money(capture_.Total));
        // Total excludes both taxes, so they are added here: 100 with 16 of Iva and 8 of IEPS
        // shows 124.
        Label14->setText(capture_.money(capture_.Total + capture_.Iva + capture_.IEPS));
    }
    filling_ = false;
}

// Gathers what the user chose outside the lines. A combo at -1 leaves its optional unset, so the
// receiver can tell "not chosen" from an id.
PurchaseChoices TFrmCompras::choices() const {
    PurchaseChoices c;
    const int supplier = ComboBox1->currentIndex();
    if (supplier >= 0 && supplier < IndiceProveedores.size()) c.proveedor = IndiceProveedores[supplier];
    c.documento = Edit8->text();
    c.credito = ChkCredito->isChecked();
    c.fecha = cmbfecha->dateTime();
    c.enAlmacen = RbAlmacen->isChecked();
    // Filled even when the main stock is chosen; enAlmacen tells whether it counts.
    if (CmbAlmacenes->currentIndex() >= 0) c.almacen = CmbAlmacenes->currentData().toInt();
    if (!c.credito && CmbCate->currentIndex() >= 0) c.categoria = CmbCate->currentData().toInt();
    return c;
}

void TFrmCompras::duplicateCheck() {
    if (!PurchaseSave(ctx_, capture_, *batches_).isDuplicate(choices())) return;
    ctx_.messages().show(texts::kCompraExiste);
    Edit8->setFocus();
    Edit8->selectAll();
}

// Without an id the purchase was not saved, and the method returns with the capture intact so the
// user can correct it and try again. After a save the screen is emptied before the preview opens,
// and the voucher is built from the stored id instead of the cleared capture.
void TFrmCompras::aceptar() {
    readBoxes();
    const std::optional<qint64> compra = PurchaseSave(ctx_, capture_, *batches_).save(choices());
    if (!compra) return;
    SetupGrid();
    ComboBox1->setCurrentIndex(-1);
    Edit8->clear();
    clearLabels();
    showPreview(ctx_, QStringLiteral("Comprobante de Compra"), [&] { return PurchaseVoucher(ctx_).document(*compra); });
    // The purchase is already stored here, so a database error is reported without undoing it.
    try {
        core::SessionRoutines(ctx_).SaveMercancias();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

// Only the lines are replaced: CalcTot rereads the freight, other costs and discount boxes, so the
// charges on screen apply to the new lines.
void TFrmCompras::loadLines(const QList<QStringList>& lines) {
    SetupGrid();
    clearLabels();
    capture_.lines = lines;
    CalcTot();
    found_.reset();
    for (QLineEdit* box : {Edit5, Edit3, Edit6}) box->clear();
    Label8->clear();
    Edit3->setFocus();
}

void TFrmCompras::importar() {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Texto (*.txt)"));
    if (!path.isEmpty()) importFrom(path);
}

// Plays each line through the same boxes and methods as typing does, so the same checks and
// messages apply. The file's quantity overwrites whatever resolveCode put in the box, and a cost
// of 0 or less keeps the proposed one.
void TFrmCompras::importFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const ImportFile parsed = parseImportFile(QString::fromUtf8(file.readAll()));
    for (const ImportLine& line : parsed.lines) {
        Edit3->setText(line.code);
        resolveCode(false);
        Edit6->setText(line.cantidad);
        if (line.costo > 0) Edit5->setText(QString::fromStdString(plainText(line.costo)));
        if (found_) agregar();
    }
    // Reported at the end, after the lines that could be parsed have been added.
    if (parsed.broken) ctx_.messages().show(texts::kErrorArchivo);
}

// The dialog works on this form while it is open, calling draft() to store the capture or
// loadDraft() to replace it.
void TFrmCompras::openDrafts(bool saving) {
    readBoxes();
    TFrmComprasGuardadas dialog(ctx_, *this, saving);
    dialog.exec();
}

PurchaseDraft TFrmCompras::draft() {
    readBoxes();
    return PurchaseDraft{capture_.boxes, choices(), capture_.lines};
}

// filling_ stays raised while the widgets are set, so the calculation does not run on a
// half-restored draft; one CalcTot at the end reads them all together.
void TFrmCompras::loadDraft(const PurchaseDraft& draft) {
    SetupGrid();
    clearLabels();
    capture_.lines = draft.lines;
    filling_ = true;
    Edit1->setText(draft.boxes.Flete);
    Edit2->setText(draft.boxes.OtrosGastos);
    Edit7->setText(draft.boxes.Descuento);
    ChkCostosCImpuestos->setChecked(draft.boxes.costosConImpuestos);
    const PurchaseChoices& c = draft.choices;
    // A supplier that has left the list gives indexOf -1, which selects nothing.
    ComboBox1->setCurrentIndex(c.proveedor ? int(IndiceProveedores.indexOf(*c.proveedor)) : -1);
    Edit8->setText(c.documento);
    ChkCredito->setChecked(c.credito);
    cmbfecha->setDateTime(c.fecha);
    (c.enAlmacen ? RbAlmacen : RbPrincipal)->setChecked(true);
    if (c.almacen) CmbAlmacenes->setCurrentIndex(CmbAlmacenes->findData(*c.almacen));
    CmbCate->setCurrentIndex(c.categoria ? CmbCate->findData(*c.categoria) : -1);
    ChkIVA->setChecked(draft.boxes.preciosConImpuestos);
    CheckBox1->setChecked(draft.boxes.cuatroDecimales);
    filling_ = false;
    setCurrencyDecimals();
    CalcTot();
}

void TFrmCompras::modificarComprobante() {
    editTemplate(ctx_, companyTemplates(ctx_), PurchaseVoucher::kTemplate, PurchaseVoucher(ctx_).latestData(), this);
}

}  // namespace morva::goods
