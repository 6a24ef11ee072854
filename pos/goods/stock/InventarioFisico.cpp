/*
 * Runs the physical stock count screen: products are captured by code, search, text file or
 * missing families into count_, which is the single source for the grid and the total. Each change
 * alters count_ first and then calls SetupGrid, which redraws all rows and ends in CalcTot. The
 * store can be chosen only while the count is empty. Long work runs through inBackground on a copy
 * of the lines, and the result replaces count_ only on success. A capture ends by being parked
 * under a name or applied by aceptar.
 */
#include "pos/goods/stock/InventarioFisico.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQuery>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/BackgroundWork.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/TypedNumber.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/Warehouses.h"
#include "pos/goods/stock/CountDocument.h"
#include "pos/goods/stock/HistorialInvFisicos.h"
#include "pos/goods/stock/StockDocuments.h"
#include "pos/goods/stock/StockTexts.h"
#include "schema/Database.h"

namespace morva::goods {

namespace perm = core::permission;
namespace texts = stock_texts;
namespace col = count_col;

namespace {

QString plain(double value) { return QString::fromStdString(plainText(value)); }
QString moneyText(double value) { return QString::fromStdString(mx::money(value)); }

}  // namespace

TFrmInventarioFisico::TFrmInventarioFisico(core::AppContext& ctx)
    : CmbMotivo(nullptr), ctx_(ctx), count_(ctx.cnn(), 0) {
    setupUi(this);
    // A child of the viewport, not of the grid, so that the cell rectangle used in gridClick is
    // already in its coordinates.
    CmbMotivo = new QComboBox(grid->viewport());
    CmbMotivo->setObjectName(QStringLiteral("CmbMotivo"));
    CmbMotivo->hide();
    const domain::ChoiceLists lists(ctx_.cnn());
    for (const domain::Choice& motivo : lists.adjustmentReasons()) CmbMotivo->addItem(motivo.name);
    for (const domain::Choice& almacen : lists.warehouses()) CmbAlmacenes->addItem(almacen.name, almacen.id);
    // Nothing is preselected, which lets chosenStore notice that no warehouse was picked.
    CmbAlmacenes->setCurrentIndex(-1);
    for (const domain::Choice& familia : lists.familiesById()) {
        auto* item = new QListWidgetItem(familia.name, LstFamilias);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Kept in step with LstFamilias: the family in row i of the list has its id at position i
        // here.
        IndiceFamilias << familia.id;
    }
    RbPrincipal->setChecked(true);
    CmbAlmacenes->setEnabled(false);
    PnFamilias->hide();
    PnNombre->hide();
    core::acceptOnlyAmounts(Edit6);
    // The filter catches Enter in both boxes and hides the reason list when either gets the focus.
    Edit3->installEventFilter(this);
    Edit6->installEventFilter(this);

    connect(RbAlmacen, &QRadioButton::toggled, CmbAlmacenes, &QComboBox::setEnabled);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmInventarioFisico::agregar);
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        if (ctx_.mainWindow())
            ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                        core::PickRequest(this, 0, core::search_caller::kStockCount));
    });
    BitBtn3->setShortcut(QKeySequence(Qt::Key_F4));
    connect(BitBtn8, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Texto (*.txt)"));
        if (!path.isEmpty()) importFrom(path);
    });
    // Focus returns to the code box so that capture can go on at once; qOverload picks the
    // setFocus without arguments.
    connect(chkrep, &QCheckBox::clicked, Edit3, qOverload<>(&QWidget::setFocus));
    connect(ChkAut, &QCheckBox::clicked, Edit3, qOverload<>(&QWidget::setFocus));
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        // The rest of the screen is disabled while families are picked, so the count cannot change
        // under the panel.
        PnFamilias->show();
        setPanelsEnabled(false);
    });
    // Checks the whole list unless it is already fully checked: with 3 of 5 checked the first
    // press checks all 5 and the next clears them.
    connect(BtnTodas, &QPushButton::clicked, this, [this] {
        bool all = true;
        for (int i = 0; i < LstFamilias->count(); ++i) all = all && LstFamilias->item(i)->checkState() == Qt::Checked;
        for (int i = 0; i < LstFamilias->count(); ++i)
            LstFamilias->item(i)->setCheckState(all ? Qt::Unchecked : Qt::Checked);
    });
    connect(BtnAgregarFaltantes, &QPushButton::clicked, this, &TFrmInventarioFisico::agregarFaltantes);
    connect(BtnCancelarFaltantes, &QPushButton::clicked, this, [this] {
        PnFamilias->hide();
        setPanelsEnabled(true);
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmInventarioFisico::removerLinea);
    connect(BitBtn25, &QPushButton::clicked, this, &TFrmInventarioFisico::limpiar);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { showNameBox(true); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { showNameBox(false); });
    connect(BtnGuardar, &QPushButton::clicked, this, &TFrmInventarioFisico::guardarCaptura);
    connect(BtnAbrir, &QPushButton::clicked, this, &TFrmInventarioFisico::abrirCaptura);
    connect(Aceptar, &QPushButton::clicked, this, &TFrmInventarioFisico::aceptar);
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        TFrmHistorialInvFisicos history(ctx_, this);
        history.exec();
    });
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        StockDocuments docs(ctx_);
        docs.design(StockDocuments::kCountSheet, docs.latestCountSheet(), this);
    });
    connect(grid, &QTableWidget::cellClicked, this, [this](int row) { gridClick(row); });
    // activated is emitted only for a choice made by the user, so the setCurrentIndex in gridClick
    // does not come through here.
    connect(CmbMotivo, &QComboBox::activated, this, [this] {
        const int row = grid->currentRow();
        if (row < 0 || row >= count_.lines().size()) return;
        // Written to the count and to the cell, because the grid is not redrawn for a reason.
        count_.lines()[row].Motivo = CmbMotivo->currentText();
        grid->item(row, col::kMotivo)->setText(CmbMotivo->currentText());
        CmbMotivo->hide();
    });
    SetupGrid();
}

// Permissions are read again each time the window is shown or activated, so a change of rights
// takes effect without reopening it.
bool TFrmInventarioFisico::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        const core::Permissions permissions(ctx_);
        BitBtn6->setEnabled(permissions.Activado(perm::kTemplateDesign));
        const bool stockShown = permissions.Activado(perm::kCountStockAndCost);
        // Hides stock, difference, cost and total as one run, so these columns must stay next to
        // each other. The constructor has already created them through SetupGrid.
        for (int c = col::kExistencia; c <= col::kTotal; ++c) grid->setColumnHidden(c, !stockShown);
        LblTotalDif->setVisible(stockShown);
        LblTotal->setVisible(stockShown);
        Aceptar->setVisible(permissions.Activado(perm::kCountProcess));
        BitBtn5->setVisible(permissions.Activado(perm::kCountSave));
        BitBtn7->setEnabled(permissions.Activado(perm::kCountOpen));
        BitBtn4->setEnabled(permissions.Activado(perm::kCountHistory));
    }
    return QWidget::event(event);
}

bool TFrmInventarioFisico::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit3) {
                resolveCode();
                // Returning true consumes the key, so the edit box does not handle Enter as well.
                return true;
            }
            if (watched == Edit6) {
                agregar();
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusIn) CmbMotivo->hide();
    return QWidget::eventFilter(watched, event);
}

// Only the first picked id is used, and it is resolved as if it had been typed in the code box.
void TFrmInventarioFisico::takePick(const core::Pick& pick) {
    if (pick.ids.isEmpty()) return;
    Edit3->setText(pick.ids.first());
    Edit3->setFocus();
    resolveCode();
}

// Gives 0 for the main store or the warehouse's id. Without a chosen warehouse it shows the
// message itself, so callers just return on nullopt.
std::optional<int> TFrmInventarioFisico::chosenStore() {
    if (RbPrincipal->isChecked()) return 0;
    if (CmbAlmacenes->currentIndex() < 0) {
        ctx_.messages().show(texts::kSeleccionaAlmacen);
        return std::nullopt;
    }
    return CmbAlmacenes->currentData().toInt();
}

void TFrmInventarioFisico::resolveCode() {
    const QString code = Edit3->text().trimmed();
    if (code.isEmpty()) {
        // Enter on an empty code box opens the product search.
        BitBtn3->click();
        return;
    }
    const std::optional<int> store = chosenStore();
    if (!store) return;
    // Only an empty count takes on the chosen store. Once it has lines its store stays, since
    // their stock figures were read for it.
    if (count_.lines().isEmpty()) count_ = StockCount(ctx_.cnn(), *store);
    found_ = count_.find(code);
    // A composite product is refused like an unknown one, with its own message. found_ is cleared
    // so that agregar cannot add it.
    if (!found_ || found_->compuesto) {
        ctx_.messages().show(found_ ? texts::kCompuesto : texts::kNoExisteProducto);
        found_.reset();
        Edit3->setFocus();
        Edit3->selectAll();
        return;
    }
    LblProducto->setText(found_->Nombre);
    Edit6->setFocus();
    // In automatic mode each code read counts one unit, without a stop in the quantity box.
    if (ChkAut->isChecked()) {
        Edit6->setText(QStringLiteral("1"));
        agregar();
    }
}

// Works on found_, the product left by resolveCode; without one it only sends the focus back to
// the code box.
void TFrmInventarioFisico::agregar() {
    if (!found_) {
        Edit3->setFocus();
        return;
    }
    // Zero is accepted, since a count may find none of a product; unreadable text and negative
    // numbers are refused.
    const std::optional<double> cantidad = core::readNumber(Edit6->text());
    if (!cantidad || !storable(*cantidad, Sign::ZeroOrMore)) {
        ctx_.messages().show(texts::kCantidadCeroOMayor);
        Edit6->setFocus();
        Edit6->selectAll();
        return;
    }
    const StockCount::Added added = count_.add(*found_, *cantidad, chkrep->isChecked());
    if (added == StockCount::Added::Refused) {  // a repeat that adds up past what a stock holds
        // found_ is kept, so a corrected quantity can be entered without reading the code again.
        ctx_.messages().show(texts::kCantidadCeroOMayor);
        Edit6->setFocus();
        Edit6->selectAll();
        return;
    }
    if (added == StockCount::Added::Repeated) {
        ctx_.messages().show(texts::kYaExiste);
        Edit3->setFocus();
        Edit3->selectAll();
        return;
    }
    // The product is used up here; another Enter in the quantity box adds nothing until a new code
    // is resolved.
    found_.reset();
    SetupGrid();
    clearBoxes();
}

void TFrmInventarioFisico::clearBoxes() {
    Edit3->clear();
    Edit6->clear();
    LblProducto->clear();
    Edit3->setFocus();
}

// Runs work on a database connection of its own, because a Qt SQL connection may only be used by
// the thread that created it. A DbError is shown here and gives false, and callers must then
// ignore whatever work had filled in.
bool TFrmInventarioFisico::inBackground(const QString& status, const std::function<void(db::Database&)>& work) {
    const db::ConnectionSettings where = ctx_.cnn().settings();
    try {
        core::runInBackground(status, this, [&] {
            db::Database connection(where);
            work(connection);
        });
        return true;
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kNoSeGuardo.arg(error.message()), core::MessageKind::Error);
        return false;
    }
}

void TFrmInventarioFisico::importFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ctx_.messages().show(texts::kNoSeAbrioArchivo.arg(QDir::toNativeSeparators(path)), core::MessageKind::Error);
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const std::optional<int> store = chosenStore();
    if (!store) return;
    // An import into a count that has lines keeps that count's store, whatever is selected now.
    const int almacen = count_.lines().isEmpty() ? *store : count_.almacen();
    // Lines and the repeat option are copied beforehand, so the work touches neither count_ nor
    // the widgets.
    const QList<CountLine> before = count_.lines();
    const bool repeats = chkrep->isChecked();
    QList<CountLine> after;
    QStringList messages;
    if (!inBackground(texts::kLeyendoArchivo, [&](db::Database& db) {
            // This count is tied to the temporary connection, so only its lines are handed out;
            // the screen's count is rebuilt on the main connection below.
            StockCount work(db, almacen, before);
            messages = work.importText(text, repeats);
            after = work.lines();
        }))
        return;
    count_ = StockCount(ctx_.cnn(), almacen, after);
    SetupGrid();
    // Shown only now, after the background work has ended and the grid shows the imported lines.
    for (const QString& message : messages) ctx_.messages().show(message);
    clearBoxes();
}

void TFrmInventarioFisico::agregarFaltantes() {
    QList<qint64> chosen;
    // The row number leads to the family id through IndiceFamilias.
    for (int i = 0; i < LstFamilias->count(); ++i)
        if (LstFamilias->item(i)->checkState() == Qt::Checked) chosen << IndiceFamilias[i];
    if (chosen.isEmpty()) {
        ctx_.messages().show(texts::kSeleccionaFamilia);
        return;
    }
    const std::optional<int> store = chosenStore();
    if (!store) return;
    const int almacen = count_.lines().isEmpty() ? *store : count_.almacen();
    const QList<CountLine> before = count_.lines();
    QList<CountLine> after;
    // On an error count_ keeps its lines, but the panel closes and the grid is redrawn in both
    // cases.
    if (inBackground(texts::kBuscandoFaltantes, [&](db::Database& db) {
            StockCount work(db, almacen, before);
            work.addMissing(chosen);
            after = work.lines();
        }))
        count_ = StockCount(ctx_.cnn(), almacen, after);
    PnFamilias->hide();
    setPanelsEnabled(true);
    SetupGrid();
    clearBoxes();
}

void TFrmInventarioFisico::setPanelsEnabled(bool enabled) {
    PnCaptura->setEnabled(enabled);
    PnBotones->setEnabled(enabled);
    grid->setEnabled(enabled);
    // Enabling the panels must not free the store of a count that already has lines.
    GrpAlmacen->setEnabled(enabled && count_.lines().isEmpty());
}

void TFrmInventarioFisico::removerLinea() {
    const int row = grid->currentRow();
    if (!ctx_.messages().confirm(texts::kEliminarLinea)) return;
    // The row can be the blank one at the bottom or -1, neither of which is a line.
    if (row >= 0 && row < count_.lines().size()) count_.lines().removeAt(row);
    SetupGrid();
}

void TFrmInventarioFisico::limpiar() {
    if (!ctx_.messages().confirm(texts::kEliminarTodo)) return;
    resetCapture();
}

void TFrmInventarioFisico::resetCapture() {
    // The store is kept, so the next capture starts where the last one was.
    count_ = StockCount(ctx_.cnn(), count_.almacen());
    SetupGrid();
}

// Redraws the grid from count_. Row numbers equal line positions, which removerLinea, gridClick
// and the reason list rely on. One blank row follows the lines: 3 lines give 4 rows, and row 3 is
// blank and current.
void TFrmInventarioFisico::SetupGrid() {
    CmbMotivo->hide();
    const QStringList titles{QString(),
                             QStringLiteral("Id"),
                             QStringLiteral("C. Barras"),
                             QStringLiteral("C. Proveedor"),
                             QStringLiteral("Producto"),
                             QStringLiteral("Cantidad"),
                             QStringLiteral("Existencia"),
                             QStringLiteral("Diferencia"),
                             QStringLiteral("Costo"),
                             QStringLiteral("Total"),
                             QString(),
                             QStringLiteral("Motivo")};
    grid->clearContents();
    grid->setColumnCount(col::kCount);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    // This column holds the cost as a plain number beside the formatted one and is never shown.
    grid->setColumnHidden(col::kCostoTexto, true);
    const QList<CountLine>& lines = count_.lines();
    grid->setRowCount(int(lines.size()) + 1);
    for (int row = 0; row < lines.size(); ++row) {
        const CountLine& l = lines[row];
        const QStringList cells{QString(),
                                QString::number(l.product.Id),
                                l.product.CodigoDeBarras,
                                l.product.CodigoProveedor,
                                l.product.Nombre,
                                plain(l.Cantidad),
                                plain(l.product.Existencia),
                                plain(l.diferencia()),
                                moneyText(l.product.Costo),
                                moneyText(l.total()),
                                plain(l.product.Costo),
                                l.Motivo};
        for (int c = 0; c < cells.size(); ++c) grid->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    for (int c = 0; c < col::kCount; ++c)
        if (!grid->item(int(lines.size()), c)) grid->setItem(int(lines.size()), c, new QTableWidgetItem);
    grid->setCurrentCell(int(lines.size()), col::kId);
    CalcTot();
}

// Each change of the count ends here, so this is also where the store choice is locked by the
// first line and released when the last one goes.
void TFrmInventarioFisico::CalcTot() {
    total = count_.total();
    LblTotal->setText(moneyText(total));
    GrpAlmacen->setEnabled(count_.lines().isEmpty());
}

void TFrmInventarioFisico::gridClick(int row) {
    // The blank row and lines without a difference need no reason, so the list is hidden for them.
    if (row < 0 || row >= count_.lines().size() || count_.lines()[row].diferencia() == 0) {
        CmbMotivo->hide();
        return;
    }
    CmbMotivo->setGeometry(grid->visualItemRect(grid->item(row, col::kMotivo)));
    // findText gives -1 for an empty or unlisted reason, which leaves the list without a
    // selection.
    CmbMotivo->setCurrentIndex(CmbMotivo->findText(count_.lines()[row].Motivo));
    CmbMotivo->show();
}

// One name panel serves both saving and opening; only the visible button differs.
void TFrmInventarioFisico::showNameBox(bool saving) {
    TxtNombre->clear();
    BtnGuardar->setVisible(saving);
    BtnAbrir->setVisible(!saving);
    PnNombre->show();
    TxtNombre->setFocus();
}

void TFrmInventarioFisico::guardarCaptura() {
    const QString nombre = TxtNombre->text();
    if (nombre.trimmed().isEmpty()) {
        ctx_.messages().show(texts::kCapturaNombre, core::MessageKind::Warning);
        return;
    }
    ParkedCounts parked(ctx_.cnn());
    // An existing name is added to, not replaced: 3 parked and 2 captured become 5. That is why it
    // is confirmed first.
    if (parked.exists(nombre) && !ctx_.messages().confirm(texts::kAgregarAlArchivo)) {
        TxtNombre->setFocus();
        return;
    }
    try {
        parked.park(nombre, count_);
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kNoSeGuardo.arg(error.message()), core::MessageKind::Error);
        // On an error the name panel and the capture stay as they are, so saving can be tried
        // again.
        return;
    }
    PnNombre->hide();
    ctx_.messages().show(texts::kArchivoGuardado);
    // Cleared once parked, as parking the same lines again would double their quantities.
    resetCapture();
}

void TFrmInventarioFisico::abrirCaptura() {
    if (!count_.lines().isEmpty()) {
        if (!ctx_.messages().confirm(texts::kBorrarCapturados)) return;
        resetCapture();
    }
    std::optional<StockCount> reopened = ParkedCounts(ctx_.cnn()).reopen(TxtNombre->text());
    if (!reopened) {
        ctx_.messages().show(texts::kNoExisteArchivo);
        TxtNombre->setFocus();
        TxtNombre->selectAll();
        return;
    }
    // The store controls follow the reopened count. A warehouse no longer in the list leaves the
    // box unselected, while the count keeps its store number.
    const int almacen = reopened->almacen();
    (almacen > 0 ? RbAlmacen : RbPrincipal)->setChecked(true);
    CmbAlmacenes->setCurrentIndex(almacen > 0 ? CmbAlmacenes->findData(almacen) : -1);
    count_ = *reopened;
    SetupGrid();
    clearBoxes();
    TxtNombre->clear();
    PnNombre->hide();
}

void TFrmInventarioFisico::aceptar() {
    // Reasons are compulsory only when this setting is 1.
    if (ctx_.conf().ConfMotOpc == 1 && !count_.reasonsComplete()) {
        ctx_.messages().show(texts::kFaltanMotivos);
        return;
    }
    if (!ctx_.messages().confirm(texts::kGuardarMovimiento)) return;
    // The name, stamp, settings and lines are gathered here through ctx_, because the background
    // work has only its own connection.
    const QString almacenNombre = count_.almacen() > 0 ? domain::warehouseName(ctx_.cnn(), count_.almacen())
                                                       : texts::kPrincipal;
    const MoveStamp stamp = MoveStamp::of(ctx_);
    // With this off the count is stored with its differences, but no stock is moved.
    const bool ajustesAuto = ctx_.conf().ConfAjustesAuto == 1;
    const QList<CountLine> lines = count_.lines();
    const int almacen = count_.almacen();
    qint64 saldo = 0;
    // Disabled while the work runs, so that a second press cannot apply the same count twice;
    // enabled again whether it succeeds or not.
    Aceptar->setEnabled(false);
    const bool applied = inBackground(texts::kAplicando, [&](db::Database& db) {
        saldo = applyCount(db, StockCount(db, almacen, lines), almacenNombre, ajustesAuto, stamp);
    });
    Aceptar->setEnabled(true);
    // After an error the capture stays on screen and saldo has no header to print.
    if (!applied) return;
    StockDocuments docs(ctx_);
    docs.preview(StockDocuments::kCountSheet, docs.countSheet(saldo), windowTitle());
    // Cleared only after a successful count, so that it cannot be applied again by mistake.
    resetCapture();
}

}  // namespace morva::goods
