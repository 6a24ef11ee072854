/*
 * Builds the settings window, fills it and saves what the user changes. The constructor makes the
 * tree, switches, ticket panels and grids, then the table tying setting ids to controls, and
 * load() fills them all from the current settings. Aceptar gathers the bound controls and ticket
 * panels into SettingEdits and passes them to saveSettings with shown_, the flags showPage raises
 * as pages are visited. Switches, families and grid rows take another path: they are written to
 * the database as they change, without waiting for Aceptar.
 */
#include "pos/config/screen/Configuracion.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QStyle>
#include <algorithm>

#include "pos/config/ConfigTexts.h"
#include "pos/config/grids/TableGrid.h"
#include "pos/config/screen/TicketTabPanel.h"
#include "pos/config/screen/UsersPanel.h"
#include "pos/config/settings/CompanyLists.h"
#include "pos/config/settings/Switches.h"
#include "pos/config/tickets/TicketDocuments.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/DeviceSettings.h"
#include "pos/core/FederalEntities.h"
#include "pos/core/MessageService.h"
#include "pos/devices/ScaleModels.h"
#include "pos/devices/ScaleProbe.h"
#include "pos/domain/FamilyRows.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"

namespace morva::config {
namespace {

using core::SettingScope;
constexpr auto Global = SettingScope::Global;
constexpr auto Local = SettingScope::Local;
// Page number carried by each tree entry; the tree's selection handler and node() read it back.
constexpr int kPageRole = Qt::UserRole + 1;
// Id of the family behind each entry of LstFamilias, needed when its tick changes.
constexpr int kFamilyRole = Qt::UserRole + 2;

// A numeric box left empty becomes "0".
class ZeroWhenEmpty : public QObject {
public:
    using QObject::QObject;

protected:
    // Acts only when focus leaves, so a box can be empty while the user retypes it. Returning
    // false lets the box handle the event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        return false;
    }
};

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

TFrmConfiguracion::TFrmConfiguracion(core::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmConfiguracion"));
    resize(971, 567);
    CmbEstado->addItems(core::companyStates());
    CmbSucEstado->addItems(core::branchStates());
    CmbRegimen->addItems(taxRegimes());
    for (const devices::ScaleModel& model : devices::scaleModels()) CmbBasModelo->addItem(model.name);
    CmbBasBPS->addItems({"2400", "4800", "9600", "14400", "19200"});
    // The order of these calls matters. load() needs the switch boxes, ticket panels, bindings and
    // users_, and no tree entry may become current before buildGrids() has run, since showPage
    // reloads the grids.
    buildTree();
    buildSwitches();
    buildTickets();
    buildGrids();
    bindControls();
    users_ = new UsersPanel(ctx_, GridUsuarios, ChkModulos, ChkOpciones, this);
    load();

    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmConfiguracion::Aceptar);
    connect(BtnCerrar, &QPushButton::clicked, this, &TFrmConfiguracion::closeWindow);
    connect(BtnCerrarMax, &QToolButton::clicked, this, &TFrmConfiguracion::closeWindow);
    connect(BtnRestaurar, &QToolButton::clicked, this, [this] {
        if (QMdiSubWindow* sub = subWindow()) sub->showNormal();
    });
    BtnCerrarMax->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    BtnRestaurar->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    PnlMaximizado->hide();
    connect(BtnAgregarUsuario, &QPushButton::clicked, users_, &UsersPanel::addUser);
    connect(BtnBorrarUsuario, &QPushButton::clicked, users_, &UsersPanel::deleteUser);
    connect(BtnPassword, &QPushButton::clicked, users_, &UsersPanel::setPassword);
    connect(ChkBasAct, &QCheckBox::toggled, this, &TFrmConfiguracion::enableScaleBoxes);
    // activated fires only for a choice made by the user, so selecting the stored model in load()
    // does not overwrite the stored port values with the model's preset.
    connect(CmbBasModelo, qOverload<int>(&QComboBox::activated), this, &TFrmConfiguracion::modelChosen);
    connect(BtnProbarBascula, &QPushButton::clicked, this, &TFrmConfiguracion::probarBascula);
    connect(ChkPLUAct, &QCheckBox::toggled, this, &TFrmConfiguracion::enablePluBoxes);
    connect(ChkVenGraAct, &QCheckBox::toggled, this, &TFrmConfiguracion::enableGraphicSales);
    connect(LstFamilias, &QListWidget::itemChanged, this, &TFrmConfiguracion::familyToggled);
}

// Null when the window is not inside an MDI frame; the callers then skip the frame or close the
// widget itself.
QMdiSubWindow* TFrmConfiguracion::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void TFrmConfiguracion::closeWindow() {
    if (QMdiSubWindow* sub = subWindow()) sub->close();
    else close();
}

// The bar with the close and restore pictures shows only while maximised.
void TFrmConfiguracion::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QMdiSubWindow* sub = subWindow()) {
        // Only a member function can be connected uniquely.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, &TFrmConfiguracion::followWindowState,
                Qt::UniqueConnection);
        // The signal tells only of later changes, so the present state is applied here by hand.
        followWindowState(sub->windowState(), sub->windowState());
    }
}

void TFrmConfiguracion::followWindowState(Qt::WindowStates /*before*/, Qt::WindowStates now) {
    PnlMaximizado->setVisible(now.testFlag(Qt::WindowMaximized));
}

void TFrmConfiguracion::buildTree() {
    struct Node {
        const char* caption;
        int page;
        bool child;
    };
    static const Node nodes[] = {
        {"Generales", 0, false},
        {"Datos de la Empresa", 1, true},
        {"Logotipos e Imágenes", 2, true},
        {"Pantallas", 3, true},
        {"Etiquetas EAN13", 4, true},
        {"Panel de Avisos", 9, true},
        {"Sistema", 4, false},
        {"Usuarios", 5, true},
        {"Tickets", 6, true},
        {"Inventarios", 7, true},
        {"Descuentos", 8, true},
        {"Báscula", 14, true},
    };
    // A child goes under the last top-level entry before it, so the order of nodes shapes the
    // tree. A child listed ahead of any top-level entry would belong to no tree.
    QTreeWidgetItem* top = nullptr;
    for (const Node& n : nodes) {
        auto* item = n.child ? new QTreeWidgetItem(top) : new QTreeWidgetItem(TreeView1);
        if (!n.child) top = item;
        item->setText(0, QString::fromUtf8(n.caption));
        item->setData(0, kPageRole, n.page);
        // Greyed out and not selectable by the user, although showPage knows a page for this
        // number.
        if (n.page == 2) item->setDisabled(true);
    }
    TreeView1->expandAll();
    // Every entry whole, within the tree's widest.
    TreeView1->resizeColumnToContents(0);
    // With a column of 180 and a frame of 1 the width becomes 180 + 2 + 4 = 186; under a maximum
    // of 200, a column of 230 would give 236 and is held to 200.
    TreeView1->setMinimumWidth(
        std::min(TreeView1->maximumWidth(), TreeView1->columnWidth(0) + 2 * TreeView1->frameWidth() + 4));
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item is null when the tree is left without a current entry.
        if (item) showPage(item->data(0, kPageRole).toInt());
    });
}

// Walks the tree from top to bottom and returns the first match. Two entries carry page 4, so
// node(4) gives "Etiquetas EAN13", which comes before "Sistema".
QTreeWidgetItem* TFrmConfiguracion::node(int page) const {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, kPageRole).toInt() == page) return *it;
    return nullptr;
}

// Brings up a page and records the visit in shown_. A flag raised here is not lowered again in
// this class's code, and Aceptar hands the whole set to saveSettings, so a new page whose settings
// depend on such a flag must raise it here.
void TFrmConfiguracion::showPage(int page) {
    static const QHash<int, QString> pages = {
        {1, "PagEmpresa"}, {2, "PagImagenes"},    {3, "PagPantallas"},  {4, "PagEAN13"},  {5, "PagUsuarios"},
        {6, "PagTickets"}, {7, "PagInventarios"}, {8, "PagDescuentos"}, {9, "PagAvisos"}, {14, "PagBascula"},
    };
    // "Generales" carries 0, which has no page, so choosing it leaves the present page in view.
    if (!pages.contains(page)) return;
    // Pages are found by object name, so renaming one in the form means changing the table above
    // as well.
    Paginas->setCurrentWidget(Paginas->findChild<QWidget*>(pages.value(page)));
    try {
        switch (page) {
        case 1:
            shown_.ChangeDatosEmpresa = true;
            break;
        case 3:
            shown_.ChangeCaja = true;
            break;
        case 4:
            shown_.ChangeCaja = true;
            // Read afresh at each visit. reload() does not catch database errors, which is why the
            // switch sits inside a try.
            GridEAN13->reload();
            break;
        case 5:
            shown_.ChangeUsuarios = true;
            break;
        case 6:
            shown_.ChangeTicket = true;
            TabTickets->setCurrentIndex(0);
            break;
        case 7:
            shown_.ChangeInventarios = true;
            break;
        case 8:
            GridDescuentos->reload();
            break;
        }
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

// Makes one check box for each table entry whose group is on this window. The box takes the
// entry's objectName, and that name is the only link back: load() finds the box by it, and
// switchClicked finds the entry.
void TFrmConfiguracion::buildSwitches() {
    const QHash<SwitchGroup, QGroupBox*> groups = {
        {SwitchGroup::Caja, GrpOpcionesCaja}, {SwitchGroup::Cobro, GrpOpcionesCobro},
        {SwitchGroup::Limites, GrpLimites},   {SwitchGroup::Clientes, GrpOpcionesClientes},
        {SwitchGroup::Ventas, GrpVentas},     {SwitchGroup::InventarioFisico, GrpInventarioFisico},
        {SwitchGroup::Catalogo, GrpCatalogo}, {SwitchGroup::Ean13, GrpSwitchesEAN13},
    };
    for (const SwitchDef& def : switchTable()) {
        QGroupBox* group = groups.value(def.group);
        if (!group) continue;  // the exchange voucher sits on its tab of "Tickets"
        auto* box = new QCheckBox(def.caption, group);
        box->setObjectName(def.objectName);
        if (auto* form = qobject_cast<QFormLayout*>(group->layout())) form->addRow(box);
        else group->layout()->addWidget(box);
        // clicked, unlike toggled, is not emitted by setChecked, so filling the boxes in load()
        // writes nothing back to the database.
        connect(box, &QCheckBox::clicked, this, [this, box](bool on) { switchClicked(box, on); });
    }
}

void TFrmConfiguracion::switchClicked(QCheckBox* box, bool on) {
    // Used without a null test, because the boxes connected here take their names from switch
    // entries. A box with any other name must not be connected to this method.
    const SwitchDef* def = findSwitch(box->objectName());
    try {
        writeSwitch(ctx_, *def, on);
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Switch 174 also governs the group that holds GridEAN13, which follows the tick at once.
    if (def->id == 174) GrpMultiplesPLU->setEnabled(on);
}

void TFrmConfiguracion::buildTickets() {
    // Asked for once and shared by all the tabs.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (const TicketTab& tab : ticketTabs()) {
        auto* panel = new TicketTabPanel(tab, printers, TabTickets);
        TabTickets->addTab(panel, tab.caption);
        ticketPanels_ << panel;
        connect(panel, &TicketTabPanel::designRequested, this, &TFrmConfiguracion::openDesigner);
        // The tab with no document gets the exchange voucher switch that buildSwitches passed
        // over. Index 0 puts it above the panel's own controls, and the unchecked cast requires
        // the panel's layout to remain a box layout.
        if (!tab.document) {
            const SwitchDef* vale = findSwitch(QStringLiteral("ChkValeCambio"));
            auto* box = new QCheckBox(vale->caption, panel);
            box->setObjectName(vale->objectName);
            static_cast<QBoxLayout*>(panel->layout())->insertWidget(0, box);
            connect(box, &QCheckBox::clicked, this, [this, box](bool on) { switchClicked(box, on); });
        }
    }
}

void TFrmConfiguracion::buildGrids() {
    // Each entry gives the table column, the caption and, unless it is plain text, the kind of
    // cell. The kind decides both how a value is shown and how it is read back for storing.
    GridEAN13 = new TableGrid(ctx_, QStringLiteral("tbl_app_EAN13"),
                              {{"Nombre", "Nombre"},
                               {"Longitud", "Longitud", CellKind::Whole},
                               {"Identificador", "Identificador"},
                               {"IdentificadorLong", "Longitud Id", CellKind::Whole},
                               {"PLUPosicion", "Posición PLU", CellKind::Whole},
                               {"PLULongitud", "Longitud PLU", CellKind::Whole},
                               {"PesoPosicion", "Posición Peso", CellKind::Whole},
                               {"PesoEnteros", "Enteros Peso", CellKind::Whole},
                               {"PesoLongitud", "Longitud Peso", CellKind::Whole},
                               {"IncluirCeros", "Incluir Ceros", CellKind::YesNo}},
                              QStringLiteral("Id"), GrpMultiplesPLU);
    GridEAN13->setObjectName(QStringLiteral("GridEAN13"));
    GrpMultiplesPLU->layout()->addWidget(GridEAN13);
    GridDescuentos = new TableGrid(ctx_, QStringLiteral("Tbl_App_Descuentos"),
                                   {{"Nombre", "Nombre"}, {"Descuento", "Descuento(%)", CellKind::Number}},
                                   QStringLiteral("Nombre"), PagDescuentos);
    GridDescuentos->setObjectName(QStringLiteral("GridDescuentos"));
    PagDescuentos->layout()->addWidget(GridDescuentos);
    // The Delete key and the button below share this function, so both ask the same question.
    GridDescuentos->deleteRequested = [this] {
        GridDescuentos->removeCurrent(QString::fromUtf8(texts::kBorrarDescuento));
    };

    connect(BtnAgregarEAN13, &QPushButton::clicked, GridEAN13, &RowGrid::appendRow);
    // GridEAN13 has no deleteRequested, so its rows are removed only by this button; the Delete
    // key goes to the base class there.
    connect(BtnBorrarEAN13, &QPushButton::clicked, this,
            [this] { GridEAN13->removeCurrent(QString::fromUtf8(texts::kBorrarCodigo)); });
    connect(BtnAgregarDescuento, &QPushButton::clicked, GridDescuentos, &RowGrid::appendRow);
    connect(BtnBorrarDescuento, &QPushButton::clicked, this, [this] { GridDescuentos->deleteRequested(); });
}

// Ties each setting id and its scope to the control that edits it. load() and edits() both walk
// this table, so a new line is enough to have a setting both shown and saved. They know line
// edits, combo boxes and check boxes; a control of another type would load nothing and be saved as
// an empty text.
void TFrmConfiguracion::bindControls() {
    bindings_ = {
        {2, Global, EdtNombreEmpresa},
        {3, Global, EdtCalle},
        {4, Global, EdtNumeroExt},
        {140, Global, EdtNumeroInt},
        {144, Global, EdtCP},
        {141, Global, EdtColonia},
        {142, Global, EdtLocalidad},
        {145, Global, EdtMunicipio},
        {143, Global, CmbEstado},
        {146, Global, CmbRegimen},
        {5, Global, EdtContacto1},
        {6, Global, EdtContacto2},
        {7, Global, EdtContacto3},
        {8, Global, EdtContacto4},
        {9, Global, EdtLugarExpedicion},
        {15, Global, EdtRazonSocial},
        {16, Global, EdtRFC},
        {198, Global, EdtSucCalle},
        {199, Global, EdtSucNoExt},
        {200, Global, EdtSucNoInt},
        {201, Global, EdtSucColonia},
        {202, Global, EdtSucLocalidad},
        {204, Global, EdtSucMunicipio},
        {205, Global, CmbSucEstado},
        {207, Global, EdtSucCP},
        {18, Global, ChkInventarios},
        {125, Global, EdtLimiteEfectivo},
        {165, Global, EdtDiasCreditoV},
        {178, Global, EdtActPanel},
        {75, Global, EdtPLULong},
        {76, Global, EdtPLUIdLong},
        {77, Global, EdtPLUIdId},
        {78, Global, EdtPLUPLUPos},
        {79, Global, EdtPLUPLULong},
        {80, Global, EdtPLUPesoPos},
        {81, Global, EdtPLUPesoLong},
        {82, Global, EdtPLUPesoEnt},
        {83, Global, ChkPLUAct},
        {32, Local, EdtTamLetra},
        {31, Local, EdtAlturaRenglones},
        {25, Local, EdtTamCantidad},
        {26, Local, EdtTamProducto},
        {27, Local, EdtTamPrecio},
        {28, Local, EdtTamTotal},
        {29, Local, EdtTamCodigo},
        {30, Local, EdtTamExistencias},
        {93, Local, ChkVenGraAct},
        {94, Local, EdtVenGraAnchoFamilias},
        {95, Local, EdtVenGraAltoBotonFamilias},
        {96, Local, EdtVenGraAnchoPanel},
        {97, Local, ChkVenGraNombreProd},
        {98, Local, EdtVenGraAnchoBoton},
        {99, Local, EdtVenGraAltoBoton},
        {114, Local, ChkVenGraSubProds},
        {106, Local, ChkBasAct},
        {107, Local, EdtBasPue},
        {108, Local, EdtBasPar},
        {109, Local, EdtBasByt},
        {110, Local, EdtBasSto},
        {163, Local, CmbBasBPS},
        {164, Local, EdtBasDS},
    };
    // One filter serves all the boxes and is owned by the window.
    auto* zero = new ZeroWhenEmpty(this);
    for (QLineEdit* box : {EdtTamLetra,
                           EdtAlturaRenglones,
                           EdtTamCantidad,
                           EdtTamProducto,
                           EdtTamPrecio,
                           EdtTamTotal,
                           EdtTamCodigo,
                           EdtTamExistencias,
                           EdtVenGraAnchoFamilias,
                           EdtVenGraAltoBotonFamilias,
                           EdtVenGraAnchoPanel,
                           EdtVenGraAnchoBoton,
                           EdtVenGraAltoBoton,
                           EdtDiasCreditoV,
                           EdtPLULong,
                           EdtPLUIdLong,
                           EdtPLUIdId,
                           EdtPLUPLUPos,
                           EdtPLUPLULong,
                           EdtPLUPesoPos,
                           EdtPLUPesoLong,
                           EdtPLUPesoEnt}) {
        core::acceptOnlyDigits(box);
        box->installEventFilter(zero);
    }
    core::acceptOnlyAmounts(EdtLimiteEfectivo);
    EdtLimiteEfectivo->installEventFilter(zero);
    // Has no zero filter, unlike the boxes above, so it can be left empty.
    core::acceptOnlyDigits(EdtActPanel);
}

// Fills the controls from the settings in memory, then the families and users from the database.
// It can set values freely because switches react only to clicks and the families are guarded by
// fillingFamilies_.
void TFrmConfiguracion::load() {
    const core::Settings& conf = ctx_.conf();
    for (const Binding& b : bindings_) {
        const QString text = settingText(conf, b.id, b.scope);
        // An editable list shows the text even when it is not an entry. A fixed list without that
        // entry ends at index -1, which edits() takes as a sign to keep the stored value. A check
        // box is ticked only by "1".
        if (auto* box = qobject_cast<QLineEdit*>(b.control)) box->setText(text);
        else if (auto* list = qobject_cast<QComboBox*>(b.control); list && list->isEditable()) list->setEditText(text);
        else if (list) list->setCurrentIndex(list->findText(text));
        else if (auto* check = qobject_cast<QCheckBox*>(b.control)) check->setChecked(text == QLatin1String("1"));
    }
    for (const SwitchDef& def : switchTable())
        if (auto* box = findChild<QCheckBox*>(def.objectName)) box->setChecked(switchIsOn(conf, def));
    bool isWhole = false;
    const int modelo = conf.ConfBasModelo.toInt(&isWhole);
    // The stored text must be a whole number within the list: "0" picks the first model, while an
    // empty text, "-1" or a number equal to the count leaves none chosen.
    CmbBasModelo->setCurrentIndex(isWhole && modelo >= 0 && modelo < CmbBasModelo->count() ? modelo : -1);
    (conf.ConfPosicion == 1 ? RbIzquierda : RbDerecha)->setChecked(true);
    // Called directly, because toggled is not emitted when a box already has the state being set,
    // and on the first load it is not connected yet.
    enableScaleBoxes(ChkBasAct->isChecked());
    enablePluBoxes(ChkPLUAct->isChecked());
    enableGraphicSales(ChkVenGraAct->isChecked());
    for (TicketTabPanel* panel : ticketPanels_) panel->load(conf);
    // The database reads come last, so a failure is reported with the settings above already
    // filled in.
    try {
        loadFamilies();
        users_->reload();
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

// Collects the value of each bound control, changed or not, filed under its scope, and then lets
// the ticket panels add theirs. Nothing is written here; saveSettings receives the result.
SettingEdits TFrmConfiguracion::edits() const {
    SettingEdits edits;
    for (const Binding& b : bindings_) {
        QString value;
        if (auto* box = qobject_cast<QLineEdit*>(b.control)) value = box->text();
        else if (auto* list = qobject_cast<QComboBox*>(b.control); list && list->isEditable())
            value = list->currentText();
        else if (list)  // a stored value the list lacks stays as it is
            value = list->currentIndex() < 0 ? settingText(ctx_.conf(), b.id, b.scope) : list->currentText();
        else if (auto* check = qobject_cast<QCheckBox*>(b.control)) value = flagText(check->isChecked());
        edits.of(b.scope).insert(b.id, value);
    }
    // The model is stored as its position in the list, the third one as "2", so reordering
    // scaleModels() would change what stored values select. With none chosen the stored text is
    // kept.
    edits.local.insert(167, CmbBasModelo->currentIndex() < 0 ? ctx_.conf().ConfBasModelo
                                                             : QString::number(CmbBasModelo->currentIndex()));
    // The counterpart of load(), where 1 selects RbIzquierda and any other value RbDerecha.
    edits.local.insert(124, RbIzquierda->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    for (TicketTabPanel* panel : ticketPanels_) panel->addEdits(ctx_.conf(), edits);
    return edits;
}

void TFrmConfiguracion::Aceptar() {
    // A failed save ends here, with its message shown and the user row not yet tried.
    if (const std::optional<QString> failed = saveSettings(ctx_, edits(), shown_)) {
        ctx_.messages().show(*failed, core::MessageKind::Error);
        return;
    }
    // Only a visit to the users page makes its pending row count. If that row is refused, the
    // closing message is withheld, though the settings above have already been saved.
    if (shown_.ChangeUsuarios && !users_->storePending()) return;
    ctx_.messages().show(QString::fromUtf8(texts::kGuardados));
}

void TFrmConfiguracion::openDesigner(const QString& templateName) {
    try {
        // Built inside the try as well as run there, so that a ReportError from opening the
        // template ends in a message too and does not escape through the slot.
        report::TemplateEditor editor(
            report::TemplateLocator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder()), templateName,
            report::ReportData(), this, blankTemplate(templateName));
        editor.setObjectName(templateName);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

// CmbBasModelo is not in the list, so a model can be picked while these boxes are disabled, and
// modelChosen still fills them.
void TFrmConfiguracion::enableScaleBoxes(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{EdtBasPue, EdtBasPar, EdtBasByt, EdtBasSto, CmbBasBPS, EdtBasDS})
        w->setEnabled(on);
}

void TFrmConfiguracion::modelChosen(int index) {
    // The list was filled from scaleModels() in order, so an index is also a position there; -1,
    // meaning no choice, stops here.
    if (index < 0 || index >= static_cast<int>(devices::scaleModels().size())) return;
    const devices::ScaleSettings& preset = devices::scaleModels().at(static_cast<size_t>(index)).preset;
    // Only the boxes change. The preset reaches the settings when the user accepts, and can be
    // adjusted before that.
    EdtBasPue->setText(preset.ConfBasPue);
    EdtBasPar->setText(preset.ConfBasPar);
    EdtBasByt->setText(preset.ConfBasByt);
    EdtBasSto->setText(preset.ConfBasSto);
    CmbBasBPS->setEditText(preset.ConfBasBPS);
    EdtBasDS->setText(preset.ConfBasDS);
}

void TFrmConfiguracion::probarBascula() {
    // The probe uses the settings in memory, not the boxes, so values typed but not yet accepted
    // are not the ones tried.
    const devices::ScaleProbeResult result = devices::probeScale(core::scaleSettingsOf(ctx_.conf()));
    if (result.message) {
        ctx_.messages().show(*result.message, core::MessageKind::Warning);
        return;
    }
    EdtResultadoDirecto->setText(result.direct);
    if (result.finalResult) EdtResultadoFinal->setText(*result.finalResult);
}

void TFrmConfiguracion::enablePluBoxes(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{EdtPLULong, EdtPLUIdLong, EdtPLUIdId, EdtPLUPLUPos, EdtPLUPLULong,
                                                      EdtPLUPesoPos, EdtPLUPesoLong, EdtPLUPesoEnt})
        w->setEnabled(on);
    // Found by object name, and passed over when there is no such box.
    if (auto* ceros = findChild<QCheckBox*>(QStringLiteral("ChkUtilizaCeros"))) ceros->setEnabled(on);
}

void TFrmConfiguracion::enableGraphicSales(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{EdtVenGraAnchoFamilias, EdtVenGraAltoBotonFamilias,
                                                      EdtVenGraAnchoPanel, EdtVenGraAnchoBoton, EdtVenGraAltoBoton,
                                                      ChkVenGraNombreProd, ChkVenGraSubProds})
        w->setEnabled(on);
}

void TFrmConfiguracion::loadFamilies() {
    // Cleared however the loading ends, so that later ticks are saved.
    const QScopedValueRollback<bool> filling(fillingFamilies_, true);
    // Emptied before the query runs, so a failed read leaves an empty list and not outdated
    // families.
    LstFamilias->clear();
    for (const domain::PadFamily& family : domain::FamilyRows(ctx_.cnn()).padFlags()) {
        // Creating the item with its list as parent inserts it at once, so the setters below
        // already emit itemChanged. fillingFamilies_ keeps familyToggled from writing each family
        // straight back.
        auto* item = new QListWidgetItem(family.Nombre, LstFamilias);
        item->setData(kFamilyRole, family.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(family.shown ? Qt::Checked : Qt::Unchecked);
    }
}

void TFrmConfiguracion::familyToggled(QListWidgetItem* item) {
    if (fillingFamilies_) return;
    try {
        // Written at once and not part of SettingEdits, so closing the window without accepting
        // does not undo it.
        domain::FamilyRows(ctx_.cnn()).setOnPad(item->data(kFamilyRole).toInt(), item->checkState() == Qt::Checked);
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::config
