/*
 * Shows, adds, changes and deletes customers in one form over tbl_app_clientes. ids_ gives the
 * order for moving, current_ is the stored row on view (0 when none), and mode_ tells browsing
 * from adding and modifying. moveTo and showRow carry a row into the boxes; readBoxes and guardar
 * carry it back, after which ids_ is read again. The discount, salesperson and category boxes hold
 * only names, so each has a parallel list of ids filled along with it. Another screen can request
 * a new customer through addFor and is handed the id once it is saved.
 */
#include "pos/sales/customers/Clientes.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QShortcut>
#include <QSqlQuery>
#include <QStyle>

#include "pos/core/AppContext.h"
#include "pos/core/ChildWindows.h"
#include "pos/core/FederalEntities.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/TypedNumber.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/sales/customers/AgregarSaldos.h"
#include "pos/sales/customers/CategoriasClientes.h"
#include "pos/sales/customers/CustomerStore.h"
#include "pos/sales/customers/CustomerTexts.h"
#include "pos/sales/customers/DatosExtrasClientes.h"
#include "pos/sales/customers/HistorialClientes.h"
#include "schema/Database.h"
#include "schema/DbError.h"

namespace morva::sales {

namespace perm = core::permission;

namespace {

// Refills a box and its id list together, so that position n in one is position n in the other.
// The choice is kept by id, not by position: with ids 3, 7, 9 and the second chosen, a new list 2,
// 3, 7 selects the third. If the id is gone, indexOf gives -1 and nothing is selected.
void fillList(QComboBox* box, QList<qint64>& index, const QList<domain::Choice>& choices) {
    const QVariant keep = box->currentIndex() >= 0 ? QVariant(index.value(box->currentIndex())) : QVariant();
    box->clear();
    index.clear();
    for (const domain::Choice& choice : choices) {
        index << choice.id;
        box->addItem(choice.name);
    }
    box->setCurrentIndex(keep.isNull() ? -1 : int(index.indexOf(keep.toLongLong())));
}

}  // namespace

TFrmClientes::TFrmClientes(core::AppContext& ctx)
    : ctx_(ctx), rows_(ctx.cnn(), QStringLiteral("tbl_app_clientes"), customerColumns()) {
    setupUi(this);
    CmbEstado->addItems(core::companyStates());
    CmbTipoPago->addItems({QStringLiteral("Semanal"), QStringLiteral("Quincenal"), QStringLiteral("Mensual")});
    CmbPrecio->addItems({QStringLiteral("---"), QStringLiteral("Precio 1"), QStringLiteral("Precio 2"),
                         QStringLiteral("Precio 3"), QStringLiteral("Precio 4"), QStringLiteral("Precio 5")});
    TxtLimiteCredito->setValidator(new QDoubleValidator(0, 1e12, 4, TxtLimiteCredito));
    TxtDiasCredito->setValidator(new QIntValidator(0, 100000, TxtDiasCredito));
    TxtId->setValidator(new QIntValidator(1, 2147483647, TxtId));

    // Moving leaves the row being edited alone: only while browsing.
    connect(BtnInicio, &QPushButton::clicked, this, [this] { step(-int(ids_.size())); });
    // A step of the whole list size always overshoots, and step() clamps it to the last row.
    connect(BtnFinal, &QPushButton::clicked, this, [this] { step(int(ids_.size())); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { step(-1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { step(1); });
    connect(BtnAgregar, &QPushButton::clicked, this, &TFrmClientes::agregar);
    connect(BtnModificar, &QPushButton::clicked, this, &TFrmClientes::modificar);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmClientes::borrar);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmClientes::cancelar);
    connect(BtnGuardar, &QPushButton::clicked, this, &TFrmClientes::guardar);
    connect(BtnMonedero, &QPushButton::clicked, this, &TFrmClientes::monedero);
    // No selection is read back as id 0, so this takes the salesperson off the customer once the
    // form is saved.
    connect(BtnEliminarVendedor, &QPushButton::clicked, this, [this] { CmbVendedor->setCurrentIndex(-1); });
    connect(BtnRemoverDescuento, &QPushButton::clicked, this, [this] { CmbDescuento->setCurrentIndex(-1); });
    connect(ChkCredito, &QCheckBox::toggled, this, &TFrmClientes::creditToggled);
    connect(BtnBuscar, &QPushButton::clicked, this, [this] {
        if (mode_ == Mode::Browsing && ctx_.mainWindow())
            ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Búsqueda de Clientes"),
                                        core::PickRequest(this, 0, core::search_caller::kCustomersScreen));
    });
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // F4 works only while the focus is in this widget or one of its children. It clicks the
    // button, so the search obeys the same browsing check.
    f4->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f4, &QShortcut::activated, BtnBuscar, &QPushButton::click);
    connect(BtnHistorial, &QPushButton::clicked, this, [this] {
        // current_ is 0 when no customer is on view, and then there is no history to open.
        if (current_) core::openBeside(ctx_, new TFrmHistorialClientes(ctx_, current_));
    });
    connect(BtnDatosExtras, &QPushButton::clicked, this, [this] {
        if (current_) core::openBeside(ctx_, new TFrmDatosExtrasClientes(ctx_, current_, TxtNombre->text()));
    });
    connect(BtnCategorias, &QPushButton::clicked, this,
            [this] { core::openBeside(ctx_, new TFrmCategoriasClientes(ctx_)); });
    connect(BtnSaldosIniciales, &QPushButton::clicked, this, &TFrmClientes::openSaldos);

    // The lists must be filled before the first moveTo, because showRow turns stored ids into
    // positions in them. On an empty table value(0) gives 0 and the form starts blank.
    loadLists();
    ids_ = rows_.ids();
    moveTo(ids_.value(0));
    setMode(Mode::Browsing);
}

// Discounts and salespeople are read only here, when the screen is built. Categories have their
// own method because they are also read again on activation and when an edit starts.
void TFrmClientes::loadLists() {
    const domain::ChoiceLists lists(ctx_.cnn());
    fillList(CmbDescuento, IndiceDescuentos, lists.discounts());
    fillList(CmbVendedor, IndiceVendedores, lists.salespeopleById());
    loadCategories();
}

void TFrmClientes::loadCategories() {
    fillList(CmbCategoria, IndiceCategorias, domain::ChoiceLists(ctx_.cnn()).customerCategoriesById());
}

void TFrmClientes::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

bool TFrmClientes::event(QEvent* event) {
    // Coming back from another window does not show the widget again, so activation is caught as
    // well as showEvent. Both can run for one opening, which does no harm since FormActivate only
    // refreshes.
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void TFrmClientes::FormActivate() {
    // This can happen in the middle of an edit; fillList keeps the chosen category by its id, so
    // the choice survives unless the category was deleted.
    loadCategories();
    const core::Permissions permissions(ctx_);
    BtnAgregar->setEnabled(permissions.Activado(perm::kCustomerAdd));
    BtnModificar->setEnabled(permissions.Activado(perm::kCustomerModify));
    BtnBorrar->setEnabled(permissions.Activado(perm::kCustomerDelete));
    BtnMonedero->setEnabled(permissions.Activado(perm::kCustomerHistory));
    // The same condition stands in setMode; change both together, or the button will appear or
    // vanish depending on which ran last.
    BtnMonedero->setVisible(mode_ == Mode::Browsing && ctx_.conf().MonAct == 1);
}

// An id that is not in ids_ becomes 0 and an empty row, which blanks the form. So ids_ must be up
// to date before moving to a row just added.
void TFrmClientes::moveTo(qint64 id) {
    current_ = ids_.contains(id) ? id : 0;
    showRow(current_ ? rows_.read(current_) : QVariantMap());
}

void TFrmClientes::step(int by) {
    if (mode_ != Mode::Browsing || ids_.isEmpty()) return;
    // Clamped to the list: with 10 rows and the fourth on view, step(-10) gives 3 - 10 = -7 and so
    // index 0, while step(10) gives 13 and so index 9. With no current row indexOf is -1, so one
    // step forward lands on the first.
    moveTo(ids_[qBound(0, int(ids_.indexOf(current_)) + by, int(ids_.size()) - 1)]);
}

void TFrmClientes::showRow(const QVariantMap& row) {
    const auto text = [&](const char* column) { return row.value(QLatin1String(column)).toString(); };
    // A missing column reads as 0. An id that the list does not hold gives -1, which leaves the
    // box without a selection.
    const auto position = [&](const QList<qint64>& index, const char* column) {
        return int(index.indexOf(row.value(QLatin1String(column)).toLongLong()));
    };
    TxtId->setText(row.isEmpty() ? QString() : text("Id"));
    const QList<std::pair<QLineEdit*, const char*>> edits = {{TxtNombre, "Nombre"},
                                                             {TxtRazonSocial, "RazonSocial"},
                                                             {TxtRFC, "RFC"},
                                                             {TxtDireccion, "Direccion"},
                                                             {TxtNumeroext, "Numeroext"},
                                                             {TxtNumeroint, "Numeroint"},
                                                             {TxtColonia, "Colonia"},
                                                             {TxtLocalidad, "Localidad"},
                                                             {TxtCiudad, "Ciudad"},
                                                             {TxtCP, "CP"},
                                                             {TxtTelefono, "Telefono"},
                                                             {TxtCorreo, "Correo"},
                                                             {TxtCorreo2, "Correo2"},
                                                             {TxtLimiteCredito, "LimiteCredito"},
                                                             {TxtDiasCredito, "DiasCredito"},
                                                             {TxtCodigoContable, "CodigoContable"},
                                                             {TxtIdNomina, "IdNomina"},
                                                             {TxtCodigoSegmentoNegocio, "CodigoSegmentoNegocio"}};
    for (const auto& [box, column] : edits) box->setText(text(column));
    TxtReferencia->setPlainText(text("Referencia"));
    ChkCredito->setChecked(row.value(QStringLiteral("Credito")).toBool());
    CmbVendedor->setCurrentIndex(position(IndiceVendedores, "Vendedor"));
    CmbCategoria->setCurrentIndex(position(IndiceCategorias, "Categoria"));
    CmbDescuento->setCurrentIndex(position(IndiceDescuentos, "Descuento"));
    // The price level is the position itself, with no id list: 0 is "---" and 3 is "Precio 3". The
    // order of the entries added in the constructor therefore must not change.
    CmbPrecio->setCurrentIndex(row.value(QStringLiteral("Precio")).toInt());
    // Stored as text, so a state not spelt exactly as in the list selects nothing, and guardar
    // will then ask for one.
    CmbEstado->setCurrentIndex(CmbEstado->findText(text("Estado"), Qt::MatchExactly));
    CmbTipoPago->setCurrentIndex(CmbTipoPago->findText(text("TipoDePagoPlazos"), Qt::MatchExactly));
    // Kept as a copy because no box shows it; monedero() decides from it whether to assign or
    // remove.
    monedero_ = text("Monedero");
    BtnMonedero->setText(captionOfWallet());
}

QString TFrmClientes::captionOfWallet() const {
    return monedero_.isEmpty() ? QStringLiteral("Asignar Monedero") : QStringLiteral("Remover Monedero");
}

// Gathers the boxes under their column names. Id and Monedero are left out: a typed Id goes to
// addCustomer separately, and the wallet is written by monedero() alone. A box added to showRow
// must be added here too, or its edits are not saved.
QVariantMap TFrmClientes::readBoxes() const {
    // The reverse of position in showRow: no selection becomes 0, the value for none.
    const auto id = [](const QList<qint64>& index, const QComboBox* box) {
        return box->currentIndex() >= 0 ? index.value(box->currentIndex()) : qint64(0);
    };
    return {
        {QStringLiteral("Nombre"), TxtNombre->text()},
        {QStringLiteral("RazonSocial"), TxtRazonSocial->text()},
        {QStringLiteral("RFC"), TxtRFC->text()},
        {QStringLiteral("Direccion"), TxtDireccion->text()},
        {QStringLiteral("Numeroext"), TxtNumeroext->text()},
        {QStringLiteral("Numeroint"), TxtNumeroint->text()},
        {QStringLiteral("Colonia"), TxtColonia->text()},
        {QStringLiteral("Localidad"), TxtLocalidad->text()},
        {QStringLiteral("Ciudad"), TxtCiudad->text()},
        {QStringLiteral("Estado"), CmbEstado->currentText()},
        {QStringLiteral("CP"), TxtCP->text()},
        {QStringLiteral("Telefono"), TxtTelefono->text()},
        {QStringLiteral("Correo"), TxtCorreo->text()},
        {QStringLiteral("Correo2"), TxtCorreo2->text()},
        {QStringLiteral("Referencia"), TxtReferencia->toPlainText()},
        {QStringLiteral("Credito"), ChkCredito->isChecked()},
        {QStringLiteral("LimiteCredito"), core::readNumber(TxtLimiteCredito->text()).value_or(0)},
        {QStringLiteral("DiasCredito"), qint64(core::readNumber(TxtDiasCredito->text()).value_or(0))},
        {QStringLiteral("TipoDePagoPlazos"), CmbTipoPago->currentIndex() >= 0 ? CmbTipoPago->currentText() : QString()},
        {QStringLiteral("Descuento"), id(IndiceDescuentos, CmbDescuento)},
        {QStringLiteral("Categoria"), id(IndiceCategorias, CmbCategoria)},
        {QStringLiteral("Vendedor"), id(IndiceVendedores, CmbVendedor)},
        {QStringLiteral("Precio"), qMax(0, CmbPrecio->currentIndex())},
        {QStringLiteral("CodigoContable"), TxtCodigoContable->text()},
        {QStringLiteral("IdNomina"), TxtIdNomina->text()},
        {QStringLiteral("CodigoSegmentoNegocio"), TxtCodigoSegmentoNegocio->text()}};
}

// Sets everything that depends on the mode in one place. mode_ must be assigned first, because
// creditToggled reads it.
void TFrmClientes::setMode(Mode mode) {
    mode_ = mode;
    const bool editing = mode != Mode::Browsing;
    GroupBox1->setEnabled(editing);
    const bool manualId = ctx_.conf().ConfIdClientesManual == QLatin1String("1");
    // The Id can be typed only for a new customer and only when the settings ask for manual ids;
    // the Id of a stored row stays fixed.
    TxtId->setEnabled(mode == Mode::Adding && manualId);
    TxtId->setReadOnly(!(mode == Mode::Adding && manualId));
    BtnEliminarVendedor->setVisible(editing);
    BtnSaldosIniciales->setEnabled(!editing);
    BtnMonedero->setVisible(!editing && ctx_.conf().MonAct == 1);
    creditToggled();
    const QStyle::StandardPixmap picture = mode == Mode::Adding      ? QStyle::SP_FileIcon
                                           : mode == Mode::Modifying ? QStyle::SP_FileDialogDetailedView
                                                                     : QStyle::SP_DirIcon;
    ImgModo->setPixmap(style()->standardIcon(picture).pixmap(32, 32));
}

void TFrmClientes::creditToggled() {
    // Called both by the check box and by setMode, since either can change the answer. The boxes
    // are only disabled, not emptied, so their figures are still saved when credit is off.
    const bool on = mode_ != Mode::Browsing && ChkCredito->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(TxtLimiteCredito), static_cast<QWidget*>(TxtDiasCredito),
                       static_cast<QWidget*>(CmbTipoPago)})
        w->setEnabled(on);
}

void TFrmClientes::agregar() {
    // The button is tested as well because addFor calls this directly, without a click, and the
    // permission must hold there too.
    if (mode_ != Mode::Browsing || !BtnAgregar->isEnabled()) return;
    ClienteNuevo = true;
    loadCategories();
    // current_ is left as it was, so that cancelar can return to the customer seen before.
    showRow({});
    setMode(Mode::Adding);
    if (TxtId->isEnabled()) TxtId->setFocus();
    else TxtNombre->setFocus();
}

void TFrmClientes::modificar() {
    if (mode_ != Mode::Browsing || !current_) return;
    loadCategories();
    setMode(Mode::Modifying);
    TxtNombre->setFocus();
}

void TFrmClientes::cancelar() {
    if (mode_ == Mode::Browsing) return;
    ClienteNuevo = false;
    setMode(Mode::Browsing);
    // Reads the row from the table again, which drops whatever was typed.
    moveTo(current_);
}

void TFrmClientes::guardar() {
    if (CmbCategoria->currentIndex() < 0) return ctx_.messages().show(texts::kSeleccionaCategoria);
    if (mode_ == Mode::Browsing) return;
    if (CmbEstado->currentIndex() < 0) return ctx_.messages().show(texts::kSeleccionaEstado);
    const QVariantMap values = readBoxes();
    // Stays empty when the Id cannot be used; a database failure goes through the catch instead,
    // so the two get different messages.
    std::optional<qint64> saved;
    try {
        if (mode_ == Mode::Adding) {
            const bool manualId = ctx_.conf().ConfIdClientesManual == QLatin1String("1");
            std::optional<qint64> typed;
            if (manualId) typed = TxtId->text().toLongLong();
            // Text that is no number converts to 0, so a blank, zero or negative Id is refused
            // without touching the table and gets the same message as an Id already taken.
            saved = manualId && *typed <= 0 ? std::nullopt : addCustomer(ctx_.cnn(), values, typed);
            if (saved) ClienteNuevo = false;
        } else {
            rows_.update(current_, values);
            saved = current_;
        }
    } catch (const db::DbError& error) {
        // Not a repeated Id: the failure itself is told, the form stays in edit mode.
        return ctx_.messages().show(texts::kErrorGuardarCliente.arg(error.message()), core::MessageKind::Error);
    }
    if (!saved) return ctx_.messages().show(texts::kIdClienteExiste, core::MessageKind::Warning);

    // Read again before moveTo, which would otherwise not find a new customer's id and would blank
    // the form.
    ids_ = rows_.ids();
    setMode(Mode::Browsing);
    moveTo(*saved);
    // Only for a customer requested through addFor. The request is copied to a local and the
    // members are cleared before closing, so handBack needs nothing from this object after
    // closeScreen, and a later save does not answer the same request again.
    if (AltaAuto == 1) {
        AltaAuto = 0;
        const core::PickRequest request = newCustomerFor_;
        newCustomerFor_ = {};
        core::closeScreen(this);
        request.handBack({core::Pick::Kind::Customer, {QString::number(*saved)}});
    }
}

void TFrmClientes::borrar() {
    if (mode_ != Mode::Browsing || !current_) return;
    if (!ctx_.messages().confirm(texts::kBorrarCliente)) return;
    const int at = int(ids_.indexOf(current_));
    rows_.remove(current_);
    ids_ = rows_.ids();
    // The row that moves into the deleted place is shown, or the new last one. From ids 4, 6, 9,
    // deleting 6 shows 9 and deleting 9 shows 6. When none are left, the index is -1, value()
    // gives 0 and the form goes blank.
    moveTo(ids_.value(qMin(at, int(ids_.size()) - 1)));
}

// Works on the stored customer at once, without guardar, and so only while browsing. Assigning
// does not ask first; removing does.
void TFrmClientes::monedero() {
    if (mode_ != Mode::Browsing || !current_) return;
    if (monedero_.isEmpty()) {
        const core::Settings& c = ctx_.conf();
        monedero_ = assignWallet(ctx_.cnn(), current_, {c.MonIde, c.MonLonIde, c.MonLonCod, c.MonPosIde});
        BtnMonedero->setText(captionOfWallet());
        ctx_.messages().show(texts::kMonederoAsignado);
    } else if (ctx_.messages().confirm(texts::kEliminarMonedero)) {
        removeWallet(ctx_.cnn(), current_);
        monedero_.clear();
        BtnMonedero->setText(captionOfWallet());
    }
}

void TFrmClientes::openSaldos() {
    if (!current_) return;
    // Credit is read from the table and not from the check box, so the saved state decides.
    if (!rows_.read(current_).value(QStringLiteral("Credito")).toBool())
        return ctx_.messages().show(texts::kSinCredito);
    ctx_.dialogs().get<TFrmAgregarSaldos>().showFor(current_);
}

void TFrmClientes::addFor(const core::PickRequest& request) {
    // Kept until guardar has an id to hand back; AltaAuto marks that a request is waiting.
    newCustomerFor_ = request;
    AltaAuto = 1;
    agregar();
}

void TFrmClientes::takePick(const core::Pick& pick) {
    // A pick can arrive after an edit has begun; it is ignored then, so that the typed values are
    // not overwritten.
    if (pick.kind != core::Pick::Kind::Customer || mode_ != Mode::Browsing) return;
    moveTo(pick.ids.value(0).toLongLong());
}

}  // namespace morva::sales
