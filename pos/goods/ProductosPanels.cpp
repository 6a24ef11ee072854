// The side panels of the product master: a kit's components and the
// sub-product rules.
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/TypedNumber.h"
#include "pos/domain/ProductRows.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/ProductKit.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/Productos.h"
#include "schema/Database.h"

namespace morva::goods {

namespace {

// A grid of the side panels shows all its columns, each caption whole: the
// name column (the second) takes the room the others leave, and the grid is
// never narrower than its captions with the vertical scroll bar.
QTableWidget* panelGrid(const QStringList& captions) {
    // Starts with no rows; reloadComponents and reloadSubProducts fill it later. The captions must
    // number at least two, because column 1 is addressed by index below.
    auto* grid = new QTableWidget(0, int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    // With the horizontal scroll bar off, a column pushed out of view could not be reached, so the
    // minimum width adds both frame edges, the vertical scroll bar and each header's own width.
    // With a frame of 1, a scroll bar of 16 and captions of 50, 90 and 60 it comes to 2 + 16 + 200
    // = 218 pixels.
    int width = 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    for (int column = 0; column < captions.size(); ++column) width += header->sectionSizeHint(column);
    grid->setMinimumWidth(width);
    return grid;
}

// Builds one grid cell that carries its row's database id in UserRole, so the edit and delete
// handlers can tell the stored row from the cell alone, whatever text it shows. Table items are
// editable by default, so only the read-only case has to touch the flags.
QTableWidgetItem* cell(const QString& text, qint64 rowId, bool editable) {
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, rowId);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The button has no caption, so its tooltip is what tells the user its purpose. Auto-default is
// off so that, inside a dialog, Enter in a text box runs that box's own handler without also
// pressing this button.
QPushButton* glyph(QStyle* style, QStyle::StandardPixmap pixmap, const char* name, const QString& tip) {
    auto* b = new QPushButton(style->standardIcon(pixmap), QString());
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Creates both side panels and returns the widget holding them. The widgets are made without a
// parent and get one when their layout is attached, so the caller must place the returned holder
// in its own layout or take ownership of it. Must run before wirePanels, which connects the
// pointers assigned here.
QWidget* TFrmProductos::buildPanels() {
    PanelComponentes = new QGroupBox(QStringLiteral("Componentes"));
    txtcodigocomp = new QLineEdit;
    txtcodigocomp->setObjectName(QStringLiteral("txtcodigocomp"));
    auto* BtnBuscarComp = glyph(style(), QStyle::SP_FileDialogContentsView, "BtnBuscarComp", QStringLiteral("Buscar"));
    LblNombreComp = new QLabel;
    LblUnidadComp = new QLabel;
    txtcantcomp = new QLineEdit;
    txtcantcomp->setObjectName(QStringLiteral("txtcantcomp"));
    BtnAgregarComp = glyph(style(), QStyle::SP_DialogApplyButton, "BtnAgregarComp", QStringLiteral("Agregar"));
    BtnBorrarComp = glyph(style(), QStyle::SP_TrashIcon, "BtnBorrarComp", QStringLiteral("Borrar"));
    DBGrid1 = panelGrid({QStringLiteral("Código"), QStringLiteral("Componente"), QStringLiteral("Cantidad")});
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* code = new QHBoxLayout;
    code->addWidget(txtcodigocomp);
    code->addWidget(BtnBuscarComp);
    auto* components = new QFormLayout(PanelComponentes);
    components->addRow(QStringLiteral("Código"), code);
    components->addRow(LblNombreComp);
    components->addRow(LblUnidadComp);
    auto* qty = new QHBoxLayout;
    qty->addWidget(txtcantcomp);
    qty->addWidget(BtnAgregarComp);
    qty->addWidget(BtnBorrarComp);
    components->addRow(QStringLiteral("Cantidad"), qty);
    components->addRow(DBGrid1);
    // Connected here because this button is a local variable, not a member that wirePanels could
    // reach.
    connect(BtnBuscarComp, &QPushButton::clicked, this,
            [this] { openSearch(core::search_caller::kProductComponents); });

    PanelSubProductos = new QGroupBox(QStringLiteral("Sub Productos"));
    CmbFamiliassub = new QComboBox;
    CmbFamiliassub->setObjectName(QStringLiteral("CmbFamiliassub"));
    TxtCantMinSub = new QLineEdit;
    TxtCantMinSub->setObjectName(QStringLiteral("TxtCantMinSub"));
    TxtCantMaxSub = new QLineEdit;
    TxtCantMaxSub->setObjectName(QStringLiteral("TxtCantMaxSub"));
    BtnAgregarSub = glyph(style(), QStyle::SP_DialogApplyButton, "BtnAgregarSub", QStringLiteral("Agregar"));
    BtnBorrarSub = glyph(style(), QStyle::SP_TrashIcon, "BtnBorrarSub", QStringLiteral("Borrar"));
    DBGrid2 = panelGrid(
        {QStringLiteral("Código"), QStringLiteral("Componente"), QStringLiteral("Min."), QStringLiteral("Max.")});
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    auto* rules = new QFormLayout(PanelSubProductos);
    rules->addRow(QStringLiteral("Familia"), CmbFamiliassub);
    rules->addRow(QStringLiteral("Cantidad Mínima:"), TxtCantMinSub);
    rules->addRow(QStringLiteral("Cantidad Máxima:"), TxtCantMaxSub);
    auto* ruleButtons = new QHBoxLayout;
    ruleButtons->addWidget(BtnAgregarSub);
    ruleButtons->addWidget(BtnBorrarSub);
    rules->addRow(ruleButtons);
    rules->addRow(DBGrid2);

    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PanelComponentes);
    layout->addWidget(PanelSubProductos);
    // The stretch takes the spare height, so whichever panel is open stays at the top.
    layout->addStretch();
    // Both panels start hidden to agree with componentes_ and subProductos_, which start false;
    // the toggle methods read those flags, not the widgets' visibility.
    PanelComponentes->hide();
    PanelSubProductos->hide();
    return holder;
}

// Connects the panels so that a row can be entered from the keyboard: Enter on the code looks it
// up, Enter on the quantity adds it and focus returns to the code. Call it once only, since a
// second set of connections would add a component twice for one Enter.
void TFrmProductos::wirePanels() {
    connect(BtnComponentes, &QPushButton::clicked, this, &TFrmProductos::toggleComponentes);
    connect(BtnSubProductos, &QPushButton::clicked, this, &TFrmProductos::toggleSubProductos);
    txtcodigocomp->installEventFilter(this);
    // Typing makes the earlier lookup stale: without this, finding code 100, changing it to 200
    // and pressing add would add product 100. textEdited fires for user input only, so text set
    // from code leaves foundComponent_ alone.
    connect(txtcodigocomp, &QLineEdit::textEdited, this, [this] { foundComponent_.reset(); });
    connect(txtcodigocomp, &QLineEdit::returnPressed, this, [this] {
        if (txtcodigocomp->text().trimmed().isEmpty()) openSearch(core::search_caller::kProductComponents);
        else buscaComponente(true);
    });
    connect(txtcantcomp, &QLineEdit::returnPressed, this, [this] {
        if (!txtcantcomp->text().isEmpty()) agregarComponente();
    });
    connect(BtnAgregarComp, &QPushButton::clicked, this, &TFrmProductos::agregarComponente);
    connect(BtnBorrarComp, &QPushButton::clicked, this, &TFrmProductos::borrarComponente);
    // Saves a quantity edited in the grid. Only column 2 is stored; the reload runs with the
    // grid's signals blocked, so this handler sees edits and not the filling of the rows.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 2 || !currentId_) return;
        const std::optional<double> cantidad = core::readNumber(item->text());
        try {
            // Text that is not a number is thrown as a database error so that it ends in the same
            // warning as a failed save, and nothing is written.
            if (!cantidad) throw db::DbError(item->text());
            ProductKit(ctx_.cnn(), *currentId_).setComponentQuantity(item->data(Qt::UserRole).toLongLong(), *cantidad);
        } catch (const db::DbError&) {
            ctx_.messages().show(core::texts::kRenglonNoGuardado, core::MessageKind::Warning);
        }
    });
    // activated fires only when the user chooses an entry, so filling or selecting the list from
    // code does not move the focus.
    connect(CmbFamiliassub, &QComboBox::activated, TxtCantMinSub, qOverload<>(&QWidget::setFocus));
    connect(TxtCantMinSub, &QLineEdit::returnPressed, this, [this] {
        if (!TxtCantMinSub->text().isEmpty()) TxtCantMaxSub->setFocus();
    });
    connect(TxtCantMaxSub, &QLineEdit::returnPressed, this, [this] {
        if (!TxtCantMaxSub->text().isEmpty()) agregarSubProducto();
    });
    connect(BtnAgregarSub, &QPushButton::clicked, this, &TFrmProductos::agregarSubProducto);
    connect(BtnBorrarSub, &QPushButton::clicked, this, &TFrmProductos::borrarSubProducto);
    DBGrid1->installEventFilter(this);
    // Both limits are saved together, so the handler reads both cells even though one changed:
    // with a rule of 1 to 5, editing the maximum to 8 saves 1 and 8. It relies on columns 2 and 3
    // both holding items, which reloadSubProducts ensures before signals resume.
    connect(DBGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int row = item->row();
        const std::optional<double> minima = core::readNumber(DBGrid2->item(row, 2)->text());
        const std::optional<double> maxima = core::readNumber(DBGrid2->item(row, 3)->text());
        try {
            if (!minima || !maxima) throw db::DbError(item->text());
            ProductKit(ctx_.cnn(), currentId_.value_or(0))
                .setSubProductBounds(item->data(Qt::UserRole).toLongLong(), qint64(*minima), qint64(*maxima));
        } catch (const db::DbError&) {
            ctx_.messages().show(core::texts::kRenglonNoGuardado, core::MessageKind::Warning);
        }
    });
}

// Hides the panels and resets their flags in one place, so the two cannot drift apart.
void TFrmProductos::closePanels() {
    PanelComponentes->hide();
    PanelSubProductos->hide();
    componentes_ = false;
    subProductos_ = false;
}

void TFrmProductos::toggleComponentes() {
    // The flag must be read before closePanels resets it; read afterwards, it would always ask to
    // open and the button could never close its own panel. At most one panel is visible, because
    // both are closed before one is shown.
    const bool open = !componentes_;
    closePanels();
    if (!open) return;
    PanelComponentes->show();
    componentes_ = true;
    txtcodigocomp->setFocus();
}

// Works as toggleComponentes does, so opening this panel also closes the components, but the focus
// stays where it was.
void TFrmProductos::toggleSubProductos() {
    const bool open = !subProductos_;
    closePanels();
    if (!open) return;
    PanelSubProductos->show();
    subProductos_ = true;
}

// Rebuilds the grid from the database; with no current product it is left empty.
void TFrmProductos::reloadComponents() {
    // Placing an item emits itemChanged, so without the blocker each quantity loaded would be
    // written straight back to the database.
    const QSignalBlocker quiet(DBGrid1);
    DBGrid1->setRowCount(0);
    if (!currentId_) return;
    for (const ComponentRow& row : ProductKit(ctx_.cnn(), *currentId_).components()) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, cell(QString::number(row.componente), row.rowId, false));
        DBGrid1->setItem(r, 1, cell(row.nombre, row.rowId, false));
        // The quantity must stay in column 2, the only one the edit handler saves. The id stored
        // is that of the component row, not the component's product code shown in column 0.
        DBGrid1->setItem(r, 2, cell(QString::fromStdString(plainText(row.cantidad)), row.rowId, true));
    }
}

void TFrmProductos::reloadSubProducts() {
    // Signals stay blocked until the row is complete: the handler reads columns 2 and 3 together,
    // and column 3 is still null while column 2 is being set.
    const QSignalBlocker quiet(DBGrid2);
    DBGrid2->setRowCount(0);
    if (!currentId_) return;
    for (const SubProductRule& rule : ProductKit(ctx_.cnn(), *currentId_).subProducts()) {
        const int r = DBGrid2->rowCount();
        DBGrid2->insertRow(r);
        DBGrid2->setItem(r, 0, cell(QString::number(rule.familia), rule.rowId, false));
        DBGrid2->setItem(r, 1, cell(rule.nombreFamilia, rule.rowId, false));
        DBGrid2->setItem(r, 2, cell(QString::number(rule.minima), rule.rowId, true));
        DBGrid2->setItem(r, 3, cell(QString::number(rule.maxima), rule.rowId, true));
    }
}

// Resolves the typed code to a product and keeps it in foundComponent_ for agregarComponente;
// returns whether one was found. onEnter only chooses which of the two warnings is shown.
bool TFrmProductos::buscaComponente(bool onEnter) {
    const QString code = txtcodigocomp->text().trimmed();
    // Assigned even when nothing is found, so a failed search cannot leave the previous component
    // behind.
    foundComponent_ = ProductLookup(ctx_.cnn()).find(code, ProductLookup::Barcode);
    if (!foundComponent_) {
        LblNombreComp->clear();
        LblUnidadComp->clear();
        ctx_.messages().show(onEnter ? texts::kNoExisteProductoEnter : texts::kNoExisteProductoSalir,
                             core::MessageKind::Warning);
        txtcodigocomp->setFocus();
        // The rejected code is left selected, so the next key typed replaces it.
        txtcodigocomp->selectAll();
        return false;
    }
    if (const auto found = domain::ProductRows(ctx_.cnn()).nameAndUnit(*foundComponent_)) {
        LblNombreComp->setText(found->first);
        LblUnidadComp->setText(found->second);
    }
    txtcantcomp->setFocus();
    return true;
}

// Adds the typed component to the current product. An empty quantity or no current product ends it
// silently, while a quantity that is not a number gets a warning.
void TFrmProductos::agregarComponente() {
    if (txtcantcomp->text().isEmpty() || !currentId_) return;
    const std::optional<double> cantidad = core::readNumber(txtcantcomp->text());
    if (!cantidad) {
        ctx_.messages().show(texts::kNoEsNumero.arg(QStringLiteral("Cantidad")), core::MessageKind::Warning);
        return;
    }
    // Looks the code up only if it has not been resolved yet, for example when the user typed it
    // and went straight to the quantity. A failed lookup has already warned, so this just stops;
    // past this line foundComponent_ holds a value.
    if (!foundComponent_ && !buscaComponente(true)) return;
    ProductKit(ctx_.cnn(), *currentId_).addComponent(*foundComponent_, *cantidad);
    reloadComponents();
    txtcodigocomp->clear();
    txtcantcomp->clear();
    LblNombreComp->clear();
    LblUnidadComp->clear();
    // Clearing the box from code does not emit textEdited, so the found component must be dropped
    // by hand; otherwise a quantity entered next with an empty code would add the same product
    // again.
    foundComponent_.reset();
    txtcodigocomp->setFocus();
    // The cost is read again after the addition, so the box shows the value now stored for the
    // product.
    txtcosto->setText(QString::fromStdString(plainText(domain::ProductRows(ctx_.cnn()).cost(*currentId_))));
}

void TFrmProductos::borrarComponente() {
    const int row = DBGrid1->currentRow();
    // currentRow is -1 when no row is current, so nothing is asked or deleted.
    if (row < 0 || !currentId_) return;
    if (!ctx_.messages().confirm(texts::kBorrarComponente)) return;
    ProductKit(ctx_.cnn(), *currentId_).removeComponent(DBGrid1->item(row, 0)->data(Qt::UserRole).toLongLong());
    reloadComponents();
    txtcosto->setText(QString::fromStdString(plainText(domain::ProductRows(ctx_.cnn()).cost(*currentId_))));
}

void TFrmProductos::agregarSubProducto() {
    if (TxtCantMinSub->text().isEmpty() || TxtCantMaxSub->text().isEmpty() || !currentId_) return;
    const std::optional<double> minima = core::readNumber(TxtCantMinSub->text());
    const std::optional<double> maxima = core::readNumber(TxtCantMaxSub->text());
    // The combo box position doubles as the index into IndiceFamilias, so both must keep the same
    // order. The check below covers -1, when no family is chosen, and a position beyond the list.
    const int familia = CmbFamiliassub->currentIndex();
    if (familia < 0 || familia >= IndiceFamilias.size()) return;
    if (!minima || !maxima) {
        ctx_.messages().show(texts::kNoEsNumero.arg(QStringLiteral("Cantidad")), core::MessageKind::Warning);
        return;
    }
    // The casts drop decimals: 2.9 is stored as 2, and the reload that follows shows the stored
    // value.
    ProductKit(ctx_.cnn(), *currentId_).addSubProduct(IndiceFamilias[familia], qint64(*minima), qint64(*maxima));
    reloadSubProducts();
    TxtCantMinSub->clear();
    TxtCantMaxSub->clear();
    CmbFamiliassub->setFocus();
}

void TFrmProductos::borrarSubProducto() {
    const int row = DBGrid2->currentRow();
    if (row < 0 || !currentId_) return;
    if (!ctx_.messages().confirm(texts::kBorrarSubproducto)) return;
    // Column 0 shows the family code, but the rule is removed by the row id kept behind the cell.
    ProductKit(ctx_.cnn(), *currentId_).removeSubProduct(DBGrid2->item(row, 0)->data(Qt::UserRole).toLongLong());
    reloadSubProducts();
}

}  // namespace morva::goods
