#include "pos/sales/screen/Ventas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "pos/core/PermissionModules.h"
#include "pos/core/AppContext.h"
#include "pos/core/CambiaUsuario.h"
#include "pos/core/Permissions.h"
#include "pos/core/MainWindow.h"
#include "pos/core/SharedRoutines.h"
#include "pos/core/Warehouses.h"
#include "pos/sales/screen/AmountBox.h"
#include "pos/sales/screen/ButtonPad.h"
#include "pos/sales/screen/Calculadora.h"
#include "pos/sales/save/ChargeChecks.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/Retiros.h"
#include "pos/sales/save/SaleSave.h"
#include "pos/sales/screen/SalesScreenRules.h"
#include "pos/devices/ScaleWeightSource.h"
#include "pos/sales/tickets/TicketSale.h"
#include "schema/Database.h"

namespace morva::sales {

namespace {

// The main window's permission check for the cart and the rules.
class AppPermissions : public PermissionCheck {
public:
    explicit AppPermissions(core::AppContext& ctx) : permissions_(ctx) {}
    bool Activado(int modulo) override { return permissions_.Activado(modulo); }

private:
    core::Permissions permissions_;
};

int orDefault(int value, int fallback) { return value > 0 ? value : fallback; }

// A database failure while a code is looked up or added is shown; the code
// stays selected for another try.
CartResult codeEntry(core::MessageService& messages, const std::function<CartResult()>& entry) {
    try {
        return entry();
    } catch (const db::DbError& error) {
        messages.show(QStringLiteral("No fue posible consultar la base de datos: ") + error.message(),
                      core::MessageKind::Error);
        CartResult r;
        r.focus = Focus::CodeBoxSelected;
        return r;
    }
}

QPushButton* button(const QString& caption, const QString& name = {}) {
    auto* b = new QPushButton(caption);
    b->setAutoDefault(false);
    if (!name.isEmpty()) b->setObjectName(name);
    return b;
}

QLabel* label(const QString& text = {}, int extraPoints = 0, bool bold = false) {
    auto* l = new QLabel(text);
    if (extraPoints || bold) {
        QFont f = l->font();
        f.setPointSize(f.pointSize() + extraPoints);
        f.setBold(bold);
        l->setFont(f);
    }
    return l;
}

const QString kCerrarConProductos =
    QStringLiteral("No tienes permisos para cerrar la ventana con productos capturados, gracias!");

}  // namespace

TFrmVentas::TFrmVentas(core::AppContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      permissions_(std::make_unique<AppPermissions>(ctx)),
      tender_(ctx.conf),
      credit_(*ctx.cnn, ctx.conf, ctx.clock, tender_),
      systemSink_(std::make_unique<devices::SystemTicketSink>()) {
    setObjectName(QStringLiteral("FrmVentas"));
    setWindowTitle(QStringLiteral("Caja"));
    setMinimumSize(990, 607);
    resize(990, 679);
    sink = systemSink_.get();

    const core::Settings& c = ctx_.conf;
    scaleSettings_ = {c.ConfBasAct, c.ConfBasPue, c.ConfBasBPS, c.ConfBasPar,
                      c.ConfBasByt, c.ConfBasSto, c.ConfBasDS,  c.ConfBasModelo};
    scale_ = std::make_unique<devices::ScaleWeightSource>(scaleSettings_);
    cart_ = std::make_unique<SaleCart>(
        CartContext{ctx_.conf, *ctx_.cnn, *permissions_, ctx_.messages, ctx_.clock, scale_.get(), this});
    chooseLinesFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Texto (*.txt)"));
    };

    buildTopPanel();
    buildMiddlePanel();
    buildBottomPanel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel3);
    buildPaymentPanel();
    calculadora = new TFrmCalculadora(this);
    fillLists();
    formatgrid();
    bindKeys();
    FormActivate();
}

TFrmVentas::~TFrmVentas() = default;


// ---------------------------------------------------------------- layout

void TFrmVentas::buildTopPanel() {
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont big = Edit1->font();
    big.setPixelSize(27);
    Edit1->setFont(big);
    Edit2 = new QLineEdit(QStringLiteral("1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFont(big);
    Edit2->setMaximumWidth(130);
    acceptOnlyAmounts(Edit2);
    BitBtn10 = button(QStringLiteral(" &Buscar (F4)"));
    BitBtn15 = button(QStringLiteral("(F6)"));
    BitBtn15->setToolTip(QStringLiteral("Fotografía del Producto"));
    CmbPrecio = new QComboBox;
    for (int i = 1; i <= 5; ++i) CmbPrecio->addItem(QStringLiteral("Precio %1").arg(i));
    BitBtn13 = button(QStringLiteral("&Sel. Cliente (F2)"));
    ChkPorPrecio = new QCheckBox(QStringLiteral("Por Precio (F3)"));
    ChkAlmacen = new QCheckBox(QStringLiteral("Almacén"));
    CmbAlmacen = new QComboBox;
    CmbAlmacen->setEnabled(false);
    CmbImpuestos = new QComboBox;
    BtnRecargas = button(QStringLiteral("Recargas y Servicios (F1)"));

    GBUltimaventa = new QGroupBox(QStringLiteral("Última Venta"));
    LblUlttotal = label(QStringLiteral("Total: $0"), 2, true);
    LblUltPagado = label(QStringLiteral("Pagado: $0"), 2, true);
    LblUltCambio = label(QString(), 6, true);
    auto* last = new QGridLayout(GBUltimaventa);
    last->addWidget(LblUlttotal, 0, 0);
    last->addWidget(LblUltPagado, 1, 0);
    last->addWidget(LblUltCambio, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    last->setColumnMinimumWidth(1, 110);

    auto* codes = new QGridLayout;
    codes->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    codes->addWidget(new QLabel(QStringLiteral("Cantidad")), 0, 1);
    codes->addWidget(Edit1, 1, 0);
    codes->addWidget(Edit2, 1, 1);
    codes->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn10);
    buttons->addWidget(BitBtn15);
    buttons->addWidget(new QLabel(QStringLiteral("(F8)")));
    buttons->addWidget(CmbPrecio);
    buttons->addWidget(BitBtn13);
    buttons->addWidget(ChkPorPrecio);
    buttons->addStretch();
    auto* options = new QHBoxLayout;
    options->addWidget(ChkAlmacen);
    options->addWidget(CmbAlmacen, 1);
    options->addWidget(CmbImpuestos);
    options->addWidget(BtnRecargas);
    auto* left = new QVBoxLayout;
    left->addLayout(codes);
    left->addLayout(buttons);
    left->addLayout(options);
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(left, 1);
    top->addWidget(GBUltimaventa);

    connect(BitBtn10, &QPushButton::clicked, this, [this] {
        if (!permissions_->Activado(core::permission::kProductSearch)) return;
        PTools->hide();
        openSearch(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Búsqueda de Productos"));
    });
    connect(BitBtn15, &QPushButton::clicked, this, &TFrmVentas::showPicture);
    connect(BitBtn13, &QPushButton::clicked, this, &TFrmVentas::chooseCustomer);
    connect(CmbPrecio, &QComboBox::activated, this, &TFrmVentas::priceLevelChosen);
    connect(ChkAlmacen, &QCheckBox::toggled, this, &TFrmVentas::chooseWarehouse);
    connect(CmbAlmacen, &QComboBox::activated, this, [this] {
        const int position = core::warehousePosition(*ctx_.cnn, CmbAlmacen->currentData().toInt());
        if (position >= 1 && position <= 20 && !permissions_->Activado(core::Permissions::warehouseModule(position))) {
            ctx_.messages.show(QStringLiteral("No tienes permitido vender de este almacen"));
            CmbAlmacen->setCurrentIndex(-1);
        }
        cart_->warehouseId = CmbAlmacen->currentIndex() < 0 ? -1 : CmbAlmacen->currentData().toInt();
    });
    connect(CmbImpuestos, &QComboBox::activated, this, [this](int index) {
        cart_->IVAConf = IndiceImpuestos.value(index, cart_->IVAConf);
        ActualizaSuma();
    });
    connect(BtnRecargas, &QPushButton::clicked, this, [this] {
        if (ctx_.conf.ConfRecargas != QLatin1String("1") || !permissions_->Activado(core::permission::kTopUps)) {
            openScreen(QStringLiteral("TFrmPublicidadRecargas"),
                       QStringLiteral("Información Recargas y Pago de Servicios"), true);
            return;
        }
        for (int row = 1; row <= cart_->grid.lineCount(); ++row)
            if (cart_->grid.isTopUpLine(row)) {
                ctx_.messages.show(QStringLiteral("Sólo puedes capturar 1 recarga o pago de servicios por nota, gracias!"));
                Edit1->setFocus();
                return;
            }
        if (core::MainWindow* main = ctx_.mainWindow) main->afterSales().openTopUp(*this);
    });
}

void TFrmVentas::buildMiddlePanel() {
    Panel2 = new QWidget;
    grid = new QTableWidget;
    grid->setObjectName(QStringLiteral("grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    BorrarProducto1 = new QAction(QStringLiteral("Borrar Producto"), grid);
    grid->addAction(BorrarProducto1);
    connect(BorrarProducto1, &QAction::triggered, this, [this] {
        BorrarProducto();
        Edit1->setFocus();
    });

    BitBtn3 = button(QStringLiteral("Re&impresión"));
    BitBtn4 = button(QStringLiteral("Ca&ncelaciones"));
    BtnDescuentos = button(QStringLiteral("&Descuentos (F11)"));
    BitBtn5 = button(QStringLiteral("Coti&zación"));
    BitBtn16 = button(QStringLiteral("Seguimiento Cotizaciones"));
    BtnCorte = button(QStringLiteral("Cort&e"));
    BitBtn12 = button(QStringLiteral("&Retiro"));
    auto* panel4 = new QVBoxLayout;
    for (QPushButton* b : {BitBtn3, BitBtn4, BtnDescuentos, BitBtn5, BitBtn16, BtnCorte, BitBtn12}) {
        b->setMinimumHeight(34);
        panel4->addWidget(b);
    }
    PTools = new QWidget;
    PTools->setObjectName(QStringLiteral("PTools"));
    Btnadd = new QToolButton;
    Btnadd->setText(QStringLiteral("+1"));
    Btnadd->setToolTip(QStringLiteral("Aumentar en 1 la cantidad"));
    Btnmin = new QToolButton;
    Btnmin->setText(QStringLiteral("-1"));
    Btnmin->setToolTip(QStringLiteral("Disminuir en 1 la cantidad"));
    Btnrem = new QToolButton;
    Btnrem->setText(QStringLiteral("X"));
    Btnrem->setToolTip(QStringLiteral("Eliminar producto del listado"));
    auto* tools = new QHBoxLayout(PTools);
    tools->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {Btnadd, Btnmin, Btnrem}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(40, 34);
        tools->addWidget(b);
    }
    PTools->hide();
    panel4->addWidget(PTools);
    panel4->addStretch();

    auto* middle = new QHBoxLayout(Panel2);
    middle->setContentsMargins(0, 0, 0, 0);
    if (ctx_.conf.ConfVenGraAct == 1) {
        PnVentasGraficas = new ButtonPad(*ctx_.cnn, ctx_.conf, ctx_.RutaServerMultiEmpresa);
        PnVentasGraficas->build();
        connect(PnVentasGraficas, &ButtonPad::ClickProducto, this, [this](qint64 id) {
            Edit1->setText(QString::number(id));
            ChecarCodigo();
        });
    }
    if (PnVentasGraficas && ctx_.conf.ConfPosicion == 1) middle->addWidget(PnVentasGraficas);
    middle->addWidget(grid, 1);
    if (PnVentasGraficas && ctx_.conf.ConfPosicion != 1) middle->addWidget(PnVentasGraficas);
    middle->addLayout(panel4);

    connect(Btnadd, &QToolButton::clicked, this, [this] {
        if (const int row = selectedLine()) apply(cart_->addOne(row));
    });
    connect(Btnmin, &QToolButton::clicked, this, [this] {
        if (const int row = selectedLine()) {
            cart_->removeOne(row);
            showCart(row);
        }
    });
    connect(Btnrem, &QToolButton::clicked, this, [this] {
        if (!permissions_->Activado(core::permission::kRemoveLine)) return;
        BorrarProducto();
        Edit1->setFocus();
    });
    connect(grid, &QTableWidget::itemSelectionChanged, this, &TFrmVentas::showTools);
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { openScreen(QStringLiteral("TFrmReimpresion"), QStringLiteral("Reimpresión"), true); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (core::MainWindow* main = ctx_.mainWindow) main->afterSales().openCancellations(*this);
    });
    connect(BtnDescuentos, &QPushButton::clicked, this,
            [this] { openScreen(QStringLiteral("TFrmDescuentos"), QStringLiteral("Descuentos"), true); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        if (core::MainWindow* main = ctx_.mainWindow) main->afterSales().openQuotation(*this);
    });
    connect(BitBtn16, &QPushButton::clicked, this, [this] {
        if (core::MainWindow* main = ctx_.mainWindow) main->AbreVentana();
    });
    connect(BtnCorte, &QPushButton::clicked, this, [this] {
        if (core::MainWindow* main = ctx_.mainWindow) main->openCashCut();
    });
    connect(BitBtn12, &QPushButton::clicked, this, [this] {
        ctx_.dialogs.get<TFrmRetiros>().showFor([this] { ChecaEfectivo(); });
        Edit1->setFocus();
    });
}

void TFrmVentas::buildBottomPanel() {
    Panel3 = new QWidget;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Label3 = label(QString(), 16, true);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setMinimumWidth(220);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10 = label(QStringLiteral("Descuento"));
    Label8 = label();
    Label21 = label(QStringLiteral("Público en General"), 2, true);
    LblMonLabel = label(QStringLiteral("Monedero Electrónico:"));
    LblMonCant = label();
    Label29 = label();
    Label31 = label();
    LblCantidadArticulos = label(QStringLiteral("Total de Artículos:"));
    LblIVA = label(QStringLiteral("IVA:"));
    LblIEPS = label(QStringLiteral("IEPS:"));
    for (QLabel* l : {Label10, Label8, LblMonLabel, LblMonCant}) l->hide();
    Label29->setVisible(ctx_.conf.ConfMuestraDolares == 1);
    cancelar = button(QStringLiteral("&Cancelar"));
    Aceptar = button(QStringLiteral("C&obrar"), QStringLiteral("Aceptar"));
    BtnTraspasos = button(QStringLiteral("&Traspaso"));
    BitBtn18 = button(QStringLiteral("Archivo de Texto"));
    BtnAsignarOrden = button(QStringLiteral("Asignar Orden de Trabajo"));
    BtnAbrirOrden = button(QStringLiteral("Abrir Orden  de Trabajo"));
    Pb1 = new QProgressBar;
    Pb1->hide();

    auto* info = new QGridLayout;
    info->addWidget(Label21, 0, 0, 1, 2);
    info->addWidget(LblMonLabel, 1, 0);
    info->addWidget(LblMonCant, 1, 1);
    info->addWidget(Label31, 2, 0, 1, 2);
    info->addWidget(LblCantidadArticulos, 0, 2);
    info->addWidget(LblIVA, 1, 2);
    info->addWidget(LblIEPS, 2, 2);
    info->addWidget(Label10, 0, 3);
    info->addWidget(Label8, 1, 3);
    info->addWidget(Label29, 2, 3);
    info->setColumnStretch(1, 1);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {cancelar, BtnTraspasos, BitBtn18, BtnAsignarOrden, BtnAbrirOrden}) actions->addWidget(b);
    actions->addStretch();
    Aceptar->setMinimumSize(140, 40);
    QFont strong = Aceptar->font();
    strong.setPointSize(strong.pointSize() + 3);
    strong.setBold(true);
    Aceptar->setFont(strong);
    actions->addWidget(Aceptar);
    auto* bottom = new QGridLayout(Panel3);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addLayout(info, 0, 0);
    bottom->addWidget(Label3, 0, 1);
    bottom->addLayout(actions, 1, 0, 1, 2);
    bottom->addWidget(Pb1, 2, 0, 1, 2);
    bottom->setColumnStretch(0, 1);

    connect(cancelar, &QPushButton::clicked, this, &TFrmVentas::cancelarClick);
    connect(Aceptar, &QPushButton::clicked, this, &TFrmVentas::AceptarClick);
    connect(BtnTraspasos, &QPushButton::clicked, this,
            [this] { openScreen(QStringLiteral("Traspaso"), QStringLiteral("Traspaso"), true); });
    connect(BitBtn18, &QPushButton::clicked, this, &TFrmVentas::archivoDeTexto);
    connect(BtnAsignarOrden, &QPushButton::clicked, this, [this] {
        if (hasLine()) openWorkOrders(true);
    });
    connect(BtnAbrirOrden, &QPushButton::clicked, this, [this] { openWorkOrders(false); });
}

void TFrmVentas::buildPaymentPanel() {
    GroupBox1 = new PaymentPanel(this);
    GroupBox1->hide();
    PaymentPanel* p = GroupBox1;
    p->Label27->setVisible(ctx_.conf.ConfMuestraDolares == 1);
    p->Label28->setVisible(ctx_.conf.ConfMuestraDolares == 1);
    p->Chk2daopcion->setVisible(ctx_.conf.Conf2daopcion == 1);
    p->CmbPlazos->addItem(QStringLiteral("Un Solo Pago"));
    p->CmbPlazos->setVisible(false);
    for (QLineEdit* box : p->amountBoxes()) {
        connect(box, &QLineEdit::textChanged, this, &TFrmVentas::tenderChanged);
        box->installEventFilter(this);
    }
    p->TxtCuenta->installEventFilter(this);
    connect(p->RbCheque, &QRadioButton::clicked, this, &TFrmVentas::tenderChanged);
    connect(p->RbTrans, &QRadioButton::clicked, this, &TFrmVentas::tenderChanged);
    connect(p->RbNI, &QRadioButton::clicked, this, &TFrmVentas::tenderChanged);
    connect(p->RBNA, &QRadioButton::clicked, this, &TFrmVentas::tenderChanged);
    connect(p->BtnCalculadora, &QToolButton::clicked, this, [this] { calculadora->calculate(GroupBox1->Edit3); });
    connect(p->BtnCalculadora2, &QToolButton::clicked, this, [this] { calculadora->calculate(GroupBox1->Edit9); });
    connect(p->BitBtn1, &QPushButton::clicked, this, &TFrmVentas::BitBtn1Click);
    connect(p->BitBtn2, &QPushButton::clicked, this, &TFrmVentas::closePanel);
    connect(p->BitBtn9, &QPushButton::clicked, this, [this] {
        chooseCustomer();
        tenderChanged();
    });
    connect(p->chkcredito, &QCheckBox::toggled, this, &TFrmVentas::creditoClick);
    connect(p->CmbPlazos, &QComboBox::activated, this, [this](int index) {
        std::optional<Plan> plan;
        if (index > 0) plan = readPlan(*ctx_.cnn, indiceplazos.value(index - 1));
        if (auto view = credit_.choosePlan(plan)) applyChange(*view);
    });
    connect(p->Chksinnota, &QCheckBox::toggled, this, [p](bool ticked) {
        for (QCheckBox* box : {p->chkcredito, p->ChkFactura, p->Chk2daopcion}) {
            if (ticked) box->setChecked(false);
            box->setEnabled(!ticked);
        }
    });
    connect(p->ChkFactura, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked && cart_->Cliente == 0) {
            ctx_.messages.show(QStringLiteral("Por favor selecciona un cliente"));
            GroupBox1->ChkFactura->setChecked(false);
        }
    });
    connect(p->ChkBancos, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked && cart_->Cliente == 0) {
            ctx_.messages.show(QStringLiteral("Por favor selecciona un cliente, Gracias!"));
            GroupBox1->ChkBancos->setChecked(false);
            GroupBox1->BitBtn9->setFocus();
            return;
        }
        GroupBox1->CmbCuentas->setEnabled(ticked);
    });
    connect(p->BitBtn17, &QPushButton::clicked, this,
            [this] { openScreen(QStringLiteral("Remision"), QStringLiteral("Remisión"), true); });
    // A layaway needs the amounts of the open panel; its own screen is not part of this version yet.
    connect(p->BitBtn6, &QPushButton::clicked, this, [this] {
        if (GroupBox1->isVisible())
            openScreen(QStringLiteral("Apartado"), QStringLiteral("Apartado"), true);
    });
    connect(p->BtnBuscar, &QToolButton::clicked, this,
            [this] { openSearch(QStringLiteral("TFrmBuscaVendedores"), QStringLiteral("Vendedores")); });
}

void TFrmVentas::fillLists() {
    db::Database& db = *ctx_.cnn;
    cart_->IVAConf = ctx_.conf.ConfIVA;
    QSqlQuery taxes = db.exec(QStringLiteral("select Nombre, Porcentaje from tbl_app_impuestos order by Id"));
    while (taxes.next()) {
        CmbImpuestos->addItem(taxes.value(0).toString());
        IndiceImpuestos << taxes.value(1).toDouble();
        if (taxes.value(1).toDouble() == ctx_.conf.ConfIVA) CmbImpuestos->setCurrentIndex(CmbImpuestos->count() - 1);
    }
    QSqlQuery medios = db.exec(QStringLiteral("select Id, Nombre from tbl_app_mercadotecnia order by Nombre"));
    while (medios.next()) GroupBox1->CmbMedios->addItem(medios.value(1).toString(), medios.value(0));
    GroupBox1->CmbMedios->setCurrentIndex(-1);
    Label31->setText(ctx_.NombreUsuario);
    QSqlQuery almacenes = db.exec(QStringLiteral("select Id, Almacen from tbl_app_almacenes order by almacen, Id"));
    while (almacenes.next()) CmbAlmacen->addItem(almacenes.value(1).toString(), almacenes.value(0));
    CmbAlmacen->setCurrentIndex(-1);
    QSqlQuery cuentas = db.exec(QStringLiteral("select Id, Banco, Cuenta from tbl_app_cuentasbancos order by Banco"));
    while (cuentas.next())
        GroupBox1->CmbCuentas->addItem(cuentas.value(1).toString() + QStringLiteral("-") + cuentas.value(2).toString(),
                                       cuentas.value(0));
    QSqlQuery plazos = db.exec(QStringLiteral("select Id, Nombre from tbl_app_plazos order by Id"));
    while (plazos.next()) {
        GroupBox1->CmbPlazos->addItem(plazos.value(1).toString());
        indiceplazos << plazos.value(0).toInt();
    }
    QSqlQuery vendedores = db.exec(QStringLiteral("select Id, Nombre from tbl_app_vendedores order by Nombre"));
    while (vendedores.next()) {
        GroupBox1->LstVendedores->addItem(vendedores.value(1).toString());
        IndiceVendedores << vendedores.value(0).toInt();
    }
}

// ---------------------------------------------------------------- grid

void TFrmVentas::formatgrid() {
    if (ctx_.conf.ConfBloPrecios == 0) {
        CmbPrecio->setCurrentIndex(0);
        cart_->priceLevel = 0;
    }
    const core::Settings& c = ctx_.conf;
    grid->setColumnCount(ColumnCount);
    QStringList titles;
    for (const QString& title : SaleGrid::titles()) titles << title;
    grid->setHorizontalHeaderLabels(titles);
    const int widths[ColumnCount] = {30,
                                     orDefault(c.ConfTamCantidad, 60),
                                     orDefault(c.ConfTamProducto, 330),
                                     orDefault(c.ConfTamPrecio, 95),
                                     orDefault(c.ConfTamTotal, 105),
                                     orDefault(c.ConfTamCodigo, 130),
                                     permissions_->Activado(core::permission::kStockColumn) ? orDefault(c.ConfTamExistencias, 60) : 0,
                                     0, 0, 0, 70, 0};
    for (int col = 0; col < ColumnCount; ++col) {
        grid->setColumnHidden(col, widths[col] == 0);
        if (widths[col] > 0) grid->setColumnWidth(col, widths[col]);
    }
    grid->verticalHeader()->setDefaultSectionSize(orDefault(c.ConfAlturaRenglones, 26));
    if (c.ConfTamLetra > 0) {
        QFont f = grid->font();
        f.setPointSize(c.ConfTamLetra);
        grid->setFont(f);
    }
    showCart();
}

void TFrmVentas::showCart(int selectRow) {
    const SaleGrid& lines = cart_->grid;
    const QSignalBlocker quiet(grid);
    grid->setRowCount(lines.lineCount() + 1);  // the lines and the entry row
    for (int row = 1; row <= lines.entryRow(); ++row)
        for (int col = 0; col < ColumnCount; ++col) {
            const QString text = lines.isLine(row) ? lines.cell(row, col) : QString();
            auto* item = new QTableWidgetItem(text);
            if (col == ColPrecio || col == ColTotal || col == ColCantidad)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row - 1, col, item);
        }
    if (selectRow > 0) grid->selectRow(selectRow - 1);
    const CartLabels l = cart_->labels();
    Label3->setText(l.total);
    Label10->setVisible(l.discountVisible);
    Label8->setVisible(l.discountVisible);
    Label8->setText(l.discount);
    LblIVA->setText(QStringLiteral("IVA: ") + l.iva);
    LblIEPS->setText(QStringLiteral("IEPS: ") + l.ieps);
    Label29->setText(l.dollars);
    LblCantidadArticulos->setText(QStringLiteral("Total de Artículos: ") + l.articles);
    LblMonLabel->setVisible(cart_->wallet.has_value());
    LblMonCant->setVisible(cart_->wallet.has_value());
    if (cart_->wallet) LblMonCant->setText(cart_->money(cart_->wallet->balance));
    showTools();
}

bool TFrmVentas::hasLine() const { return cart_->grid.lineCount() > 0; }

int TFrmVentas::selectedLine() const {
    const int row = grid->currentRow() + 1;
    return cart_->grid.isLine(row) ? row : 0;
}

void TFrmVentas::showTools() { PTools->setVisible(selectedLine() > 0 && grid->selectionModel()->hasSelection()); }

void TFrmVentas::openWorkOrders(bool assign) {
    if (core::MainWindow* main = ctx_.mainWindow) main->afterSales().openWorkOrders(*this, assign);
    Edit1->setFocus();
}

QList<QStringList> TFrmVentas::lines() const {
    QList<QStringList> rows;
    for (int row = 1; row <= cart_->grid.lineCount(); ++row) {
        const SaleRow& line = cart_->grid.line(row);
        rows.append(QStringList(line.begin(), line.end()));
    }
    return rows;
}

void TFrmVentas::appendLine(const QStringList& cells) {
    SaleRow row;
    for (int col = 0; col < ColumnCount; ++col) row[col] = cells.value(col);
    cart_->grid.append(row);
    showCart();
}

double TFrmVentas::Total() const { return cart_->Total; }
double TFrmVentas::IVAConf() const { return cart_->IVAConf; }
int TFrmVentas::Cliente() const { return cart_->Cliente; }
QString TFrmVentas::TipoPagoCliente() const { return cart_->TipoPagoCliente; }
QString TFrmVentas::clienteNombre() const { return GroupBox1->LblClienteNombre->text(); }
QString TFrmVentas::discountShown() const { return Label8->isVisible() ? Label8->text() : QString(); }
void TFrmVentas::focusCodeBox() { Edit1->setFocus(); }

void TFrmVentas::setCliente(int id) {
    apply(codeEntry(ctx_.messages, [&] { return cart_->customerPicked(QString::number(id)); }));
}

void TFrmVentas::ActualizaSuma() {
    cart_->ActualizaSuma();
    showCart(selectedLine());
}

void TFrmVentas::BorrarProducto() {
    const int row = selectedLine();
    if (!row || cart_->grid.cell(row, ColCantidad).isEmpty()) return;
    cart_->BorrarProducto(row);
    showCart();
}

// ---------------------------------------------------------------- code entry

void TFrmVentas::ChecarCodigo() {
    cart_->codeBox = Edit1->text();
    cart_->quantityBox = Edit2->text();
    cart_->byAmount = ChkPorPrecio->isChecked();
    cart_->selmon = false;
    apply(codeEntry(ctx_.messages, [&] { return cart_->ChecarCodigo(); }));
}

void TFrmVentas::AgregarProd() {
    cart_->codeBox = Edit1->text();
    cart_->quantityBox = Edit2->text();
    cart_->byAmount = ChkPorPrecio->isChecked();
    apply(codeEntry(ctx_.messages, [&] { return cart_->AgregarProd(); }));
}

void TFrmVentas::apply(const CartResult& result) {
    showCart(result.selectRow);
    Edit1->setText(cart_->codeBox);
    Edit2->setText(cart_->quantityBox);
    if (result.subProductFamily && PnVentasGraficas) PnVentasGraficas->MostrarProds(*result.subProductFamily);
    switch (result.focus) {
    case Focus::CodeBox:
        Edit1->setFocus();
        break;
    case Focus::CodeBoxSelected:
        Edit1->setFocus();
        Edit1->selectAll();
        break;
    case Focus::QuantityBox:
        Edit2->setFocus();
        Edit2->selectAll();
        break;
    default:
        break;
    }
    if (result.openProductSearch) BitBtn10->click();
    if (result.openPayment) AceptarClick();
}

void TFrmVentas::CargarRemision(int) {
    openScreen(QStringLiteral("Remision"), QStringLiteral("Remisión"), true);
}

void TFrmVentas::customerChosen(const SaleCustomer& cliente) {
    customer_ = readCreditCustomer(*ctx_.cnn, cliente.Id);
    showCustomer(cliente.Nombre, QString::number(cliente.Id), cliente.Domicilio);
}

void TFrmVentas::showCustomer(const QString& nombre, const QString& id, const QString& domicilio) {
    Label21->setText(nombre.isEmpty() ? QStringLiteral("Público en General") : nombre);
    GroupBox1->LblIdCliente->setText(id);
    GroupBox1->LblClienteNombre->setText(nombre);
    GroupBox1->LblDomicilioCliente->setText(domicilio);
}

void TFrmVentas::chooseCustomer() {
    if (!permissions_->Activado(core::permission::kChooseCustomer)) return;
    openSearch(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Búsqueda de Clientes"));
}

void TFrmVentas::loadLinesFile(const QString& path) {
    QFile file(path);
    QList<FileLine> lines;
    if (file.open(QIODevice::ReadOnly)) lines = parseLinesFile(file.readAll());
    Pb1->setRange(0, std::max<int>(lines.size() - 1, 0));
    Pb1->setValue(0);
    Pb1->show();
    // The marks hold for this load only: codes typed afterwards ask for their quantity again.
    cart_->CodArchivoTexto = true;
    try {
        for (const FileLine& line : lines) {
            Edit1->setText(line.code);
            Edit2->setText(line.quantity);
            cart_->ProdPorImportacion = true;
            ChecarCodigo();
            Pb1->setValue(Pb1->value() + 1);
            QCoreApplication::processEvents();
        }
    } catch (const std::exception&) {
        ctx_.messages.show(QStringLiteral("Hubo en error al momento de la carga, por favor verifica la estructura de "
                                          "tu archivo de texto, gracias!"));
    }
    cart_->CodArchivoTexto = false;
    cart_->ProdPorImportacion = false;
    Pb1->hide();
}

void TFrmVentas::archivoDeTexto() {
    const QString path = chooseLinesFile ? chooseLinesFile() : QString();
    if (!path.isEmpty()) loadLinesFile(path);
}

void TFrmVentas::showPicture() {
    const int row = grid->currentRow() + 1;
    if (!cart_->grid.isLine(row) || cart_->grid.cell(row, ColId).isEmpty()) return;
    QString name = cart_->grid.cell(row, ColId);
    if (ctx_.conf.ConfImagenesCodBarras == QLatin1String("1"))
        name = ctx_.cnn->scalar(QStringLiteral("select CodigoDeBarras from tbl_app_productos where Id = :id"),
                                {{QStringLiteral("id"), name.toLongLong()}})
                   .toString()
                   .trimmed();
    if (core::MainWindow* main = ctx_.mainWindow)
        main->catalogue().showProductPicture(ctx_.RutaServerMultiEmpresa + QStringLiteral("Imagenes/") + name +
                                            QStringLiteral(".jpg"));
}

void TFrmVentas::openSearch(const QString& screen, const QString& caption) {
    if (ctx_.mainWindow) ctx_.mainWindow->openPick(screen, caption, core::PickRequest(this));
}

void TFrmVentas::takePick(const core::Pick& pick) {
    switch (pick.kind) {
    case core::Pick::Kind::Product:
        cart_->quantityBox = Edit2->text();
        cart_->byAmount = ChkPorPrecio->isChecked();
        apply(cart_->productsPicked(pick.ids));
        return;
    case core::Pick::Kind::Customer:
        apply(cart_->customerPicked(pick.ids.value(0)));
        if (GroupBox1->isVisible()) {
            GroupBox1->Edit3->setFocus();
            creditoClick(GroupBox1->chkcredito->isChecked());
        }
        return;
    case core::Pick::Kind::Salesperson: {
        // The first entry of that name, as the list shows names only.
        const QString nombre =
            ctx_.cnn->scalar(QStringLiteral("select Nombre from tbl_app_vendedores where Id = :id"),
                             {{QStringLiteral("id"), pick.ids.value(0).toInt()}})
                .toString();
        const QList<QListWidgetItem*> same = GroupBox1->LstVendedores->findItems(nombre, Qt::MatchExactly);
        if (!nombre.isEmpty() && !same.isEmpty()) GroupBox1->LstVendedores->setCurrentItem(same.first());
        return;
    }
    }
}

void TFrmVentas::openScreen(const QString& screen, const QString& caption, bool modal) {
    core::MainWindow* main = ctx_.mainWindow;
    if (!main) return;
    if (modal)
        main->openDialog(screen, caption);
    else
        main->openScreen(screen, caption);
}

// ---------------------------------------------------------------- activation and reset

void TFrmVentas::FormActivate() {
    PermissionCheck& p = *permissions_;
    BtnRecargas->setEnabled(p.Activado(core::permission::kTopUps));
    BtnAsignarOrden->setEnabled(p.Activado(core::permission::kAssignWorkOrder));
    BtnAbrirOrden->setEnabled(p.Activado(core::permission::kOpenWorkOrder));

    if (const auto choice = activationWarehouse(*ctx_.cnn, p)) {
        correcting_ = true;
        ChkAlmacen->setChecked(choice->ticked);
        correcting_ = false;
        CmbAlmacen->setCurrentIndex(CmbAlmacen->findData(choice->almacen));
        CmbAlmacen->setEnabled(choice->enabled);
        cart_->warehouseTicked = choice->ticked;
        cart_->warehouseId = choice->almacen;
    }

    const int remembered = CmbPrecio->currentIndex();
    const int position = ChkAlmacen->isChecked() ? core::warehousePosition(*ctx_.cnn, cart_->warehouseId) : 0;
    if (const auto level = grantedPriceLevel(p, position)) CmbPrecio->setCurrentIndex(*level);
    if (remembered >= 1) CmbPrecio->setCurrentIndex(remembered);
    cart_->priceLevel = CmbPrecio->currentIndex();
    ChecaEfectivo();

    Label31->setText(ctx_.NombreUsuario);
    const QList<std::pair<int, QWidget*>> gated = {
        {core::permission::kByAmount, ChkPorPrecio},
        {core::permission::kBranchTransfer, BtnTraspasos},
        {core::permission::kCharge, Aceptar},
        {core::permission::kDiscounts, BtnDescuentos},
        {core::permission::kCancellations, BitBtn4},
        {core::permission::kCashCut, BtnCorte},
        {core::permission::kWithdrawals, BitBtn12},
        {core::permission::kReprint, BitBtn3},
        {core::permission::kQuotations, BitBtn5},
        {core::permission::kLayaway, GroupBox1->BitBtn6},
        {core::permission::kQuoteFollowUp, BitBtn16},
        {core::permission::kCashTender, GroupBox1->Edit3},
        {core::permission::kCardTender, GroupBox1->Edit5},
        {core::permission::kChequeTender, GroupBox1->Edit6},
        {core::permission::kPriceLevel, CmbPrecio},
        {core::permission::kWarehouseChoice, ChkAlmacen},
        {core::permission::kRemission, GroupBox1->BitBtn17},
        {core::permission::kChooseCustomer, GroupBox1->BitBtn9},
        {core::permission::kChooseCustomer, BitBtn13},
        {core::permission::kNoTicket, GroupBox1->Chksinnota},
        {core::permission::kTaxChoice, CmbImpuestos},
        {core::permission::kProductSearch, BitBtn10},
        {core::permission::kCancelSale, cancelar},
        {core::permission::kSalesperson, GroupBox1->LstVendedores}};
    for (const auto& [modulo, widget] : gated) widget->setEnabled(p.Activado(modulo));
    BorrarProducto1->setEnabled(p.Activado(core::permission::kRemoveLine));
    grid->setColumnHidden(ColExistencia, !p.Activado(core::permission::kStockColumn));
    if (p.Activado(core::permission::kStockColumn)) grid->setColumnWidth(ColExistencia, orDefault(ctx_.conf.ConfTamExistencias, 60));
}

void TFrmVentas::ChecaEfectivo() {
    if (const auto shown = sales::ChecaEfectivo(*ctx_.cnn, ctx_.conf, ctx_.ConfUsuario, ctx_.messages))
        Aceptar->setVisible(*shown);
}

void TFrmVentas::ReiniciarVentas() {
    PaymentPanel* p = GroupBox1;
    p->RbCheque->setChecked(true);
    p->RbTDebito->setChecked(true);
    for (QLineEdit* box : {p->Edit8, p->Edit3, p->TxtCuenta, p->Edit5, p->Edit6}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    currCot_ = 0;
    OrdenId = 0;
    Remision = 0;
    cart_->clearSale();
    customer_.reset();
    showCustomer(QString(), QString(), QString());
    if (ctx_.conf.ConfBloVendedor == 0) p->LstVendedores->setCurrentRow(-1);
    p->CmbCuentas->setCurrentIndex(p->CmbCuentas->count() > 0 ? 0 : -1);
    p->TxtInfoExtra->clear();
    correcting_ = true;
    for (QCheckBox* box : {p->chkcredito, p->ChkParcialidades, p->Chksinnota, p->ChkFactura, p->Chk2daopcion})
        box->setChecked(false);
    correcting_ = false;
    p->CmbMedios->setCurrentIndex(-1);
    formatgrid();
    FormActivate();
}

void TFrmVentas::cancelarClick() {
    if (permissions_->Activado(core::permission::kCancelSale)) {
        if (ctx_.messages.confirm(QStringLiteral("En verdad quieres cancelar los productos?"))) ReiniciarVentas();
    } else {
        ctx_.messages.show(QStringLiteral("No tienes los permisos suficientes para cancelar la venta, gracias!"));
    }
    Edit1->setFocus();
}

void TFrmVentas::priceLevelChosen(int level) {
    if (!cart_->CmbPrecioChange(level)) {
        const QSignalBlocker quiet(CmbPrecio);
        CmbPrecio->setCurrentIndex(-1);
    }
}

void TFrmVentas::chooseWarehouse(bool ticked) {
    if (correcting_) return;
    const auto undo = [this](bool state) {
        correcting_ = true;
        ChkAlmacen->setChecked(state);
        correcting_ = false;
    };
    if (permissions_->Activado(core::permission::kWarehouseRestricted)) {
        bool anyWarehouse = false;
        for (int position = 1; position <= 20 && !anyWarehouse; ++position)
            anyWarehouse = permissions_->Activado(core::Permissions::warehouseModule(position));
        if (ticked && !anyWarehouse) {
            ctx_.messages.show(QStringLiteral("No tienes permitido vender en un almacen, gracias!"));
            return undo(false);
        }
        if (!ticked && !permissions_->Activado(core::permission::kMainStoreAllowed)) {
            ctx_.messages.show(QStringLiteral("No tienes permitido vender desde almacen principal"));
            return undo(true);
        }
    }
    if (!ticked) {
        CmbAlmacen->setEnabled(false);
        cart_->warehouseTicked = false;
        return;
    }
    if (hasLine()) {
        if (!ctx_.messages.confirm(QStringLiteral("Para vender en un almacén diferente, debes de empezar todo de nuevo, "
                                                  "deseas eliminar lo capturado?")))
            return undo(false);
        ReiniciarVentas();
        Edit1->setFocus();
        undo(true);
    }
    cart_->warehouseTicked = true;
    CmbAlmacen->setEnabled(true);
}

// ---------------------------------------------------------------- keys

void TFrmVentas::bindKeys() {
    const auto key = [this](int k, std::function<void()> action) { functionKeys_.insert(k, std::move(action)); };
    PermissionCheck& p = *permissions_;
    PaymentPanel* panel = GroupBox1;
    key(Qt::Key_F1, [this, &p] {
        if (p.Activado(core::permission::kTopUps)) BtnRecargas->click();
    });
    key(Qt::Key_F2, [this, &p, panel] {
        if (p.Activado(core::permission::kChooseCustomer)) (panel->isVisible() ? panel->BitBtn9 : BitBtn13)->click();
    });
    key(Qt::Key_F3, [this, &p] {
        if (p.Activado(core::permission::kByAmount)) ChkPorPrecio->toggle();
    });
    key(Qt::Key_F4, [this] { BitBtn10->click(); });
    key(Qt::Key_F5, [panel] { panel->chkcredito->toggle(); });
    key(Qt::Key_F6, [this] { BitBtn15->click(); });
    key(Qt::Key_F7, [&p, panel] {
        if (p.Activado(core::permission::kNoTicket)) panel->Chksinnota->toggle();
    });
    key(Qt::Key_F8, [this, &p] {
        if (!p.Activado(core::permission::kPriceLevel)) return;
        CmbPrecio->setCurrentIndex((CmbPrecio->currentIndex() + 1) % 5);
        priceLevelChosen(CmbPrecio->currentIndex());
    });
    key(Qt::Key_F9, [this, &p] {
        if (p.Activado(core::permission::kRemission)) F9();
    });
    // The layaway takes the amounts of the open panel: without it there are none to take.
    key(Qt::Key_F10, [&p, panel] {
        if (p.Activado(core::permission::kLayaway) && panel->isVisible() && panel->BitBtn6->isEnabled()) panel->BitBtn6->click();
    });
    key(Qt::Key_F11, [this, &p] {
        if (p.Activado(core::permission::kDiscounts)) BtnDescuentos->click();
    });
    key(Qt::Key_F12, [this] {
        ctx_.dialogs.get<core::TFrmCambiaUsuario>().exec();
        FormActivate();
        activateWindow();
    });
    // Key preview: the screen sees every key of its controls first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFrmVentas::ChecarCodigo);
    connect(Edit2, &QLineEdit::returnPressed, this, [this] {
        if (Edit1->text().isEmpty())
            Edit1->setFocus();
        else
            AgregarProd();
    });
}

bool TFrmVentas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == Edit1) PTools->hide();
    if (event->type() == QEvent::FocusIn && (watched == Edit2 || GroupBox1->amountBoxes().contains(watched))) {
        core::MainWindow* main = ctx_.mainWindow;
        if (main && ctx_.conf.ConfTeclado == 1) main->showKeypad(true);
    }
    if (event->type() == QEvent::FocusOut && watched == Edit2) {
        core::MainWindow* main = ctx_.mainWindow;
        if (main && ctx_.conf.ConfTeclado == 1) main->showKeypad(false);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    // The function keys are the screen's, not the main window's shortcuts (F12 included).
    const bool ownWindow = watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched));
    if (ownWindow && k->modifiers() == Qt::NoModifier && functionKeys_.contains(key)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) functionKeys_.value(key)();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    if (watched == Edit1) {
        if (key == Qt::Key_Right && Edit1->cursorPosition() == Edit1->text().size()) {
            Edit2->setFocus();
            return true;
        }
        if (key == Qt::Key_Down && hasLine()) {
            grid->setFocus();
            grid->selectRow(0);
            return true;
        }
    } else if (watched == Edit2) {
        if (key == Qt::Key_Left && Edit2->cursorPosition() == 0) {
            Edit1->setFocus();
            return true;
        }
    } else if (watched == grid) {
        const bool keypad = k->modifiers() & Qt::KeypadModifier;
        if (key == Qt::Key_Plus && keypad) {
            Btnadd->click();
            return true;
        }
        if (key == Qt::Key_Minus && keypad) {
            Btnmin->click();
            return true;
        }
        if (key == Qt::Key_Up && grid->currentRow() == 0) {
            Edit1->setFocus();
            return true;
        }
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && permissions_->Activado(core::permission::kRemoveLine)) {
            BorrarProducto();
            Edit1->setFocus();
            return true;
        }
    } else if (GroupBox1->amountBoxes().contains(watched) || watched == GroupBox1->TxtCuenta) {
        if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
            (watched == GroupBox1->Edit9 ? GroupBox1->BtnCalculadora2 : GroupBox1->BtnCalculadora)->click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            GroupBox1->BitBtn2->click();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            amountEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- payment panel

void TFrmVentas::placePanel(int lift) {
    GroupBox1->adjustSize();
    const QSize size = GroupBox1->sizeHint().expandedTo(GroupBox1->minimumSizeHint());
    GroupBox1->resize(size.boundedTo(this->size()));
    int left = qRound(width() / 2.0 - GroupBox1->width() / 2.0);
    int top = qRound(height() / 2.0 - GroupBox1->height() / 2.0) - lift;
    top = std::min(top, Panel3->y() - GroupBox1->height());
    GroupBox1->move(std::max(left, 0), std::max(top, 0));
    GroupBox1->raise();
}

// The payment panel over the disabled screen as a cash payment, credit off
// and every amount box at 0.
void TFrmVentas::showCashPanel() {
    PaymentPanel* p = GroupBox1;
    PTools->hide();
    for (QWidget* w : {Panel1, Panel2, Panel3}) w->setEnabled(false);
    TipoVen = 1;
    p->setTitle(QStringLiteral("Pago en Efectivo"));
    placePanel(0);
    p->show();
    correcting_ = true;
    p->chkcredito->setChecked(false);
    p->ChkParcialidades->setChecked(false);
    correcting_ = false;
    for (QLineEdit* box : p->amountBoxes()) {
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("0"));
    }
}

void TFrmVentas::AceptarClick() {
    if (!hasLine() || (cart_->Total == 0 && !permissions_->Activado(core::permission::kChargeZeroTotal))) return;
    const QString refusal = chargeRefusal(*ctx_.cnn, ctx_.conf, *permissions_, cart_->grid, cart_->IVAConf);
    if (!refusal.isEmpty()) {
        ctx_.messages.show(refusal);
        Edit1->setFocus();
        return;
    }
    PaymentPanel* p = GroupBox1;
    tender_.walletBalance = cart_->wallet ? std::optional<double>(cart_->wallet->balance) : std::nullopt;
    tender_.Total = cart_->Total;
    p->Edit8->setEnabled(cart_->wallet.has_value());
    showCashPanel();
    p->CmbPlazos->setVisible(false);
    tender_.tender = p->readTender();
    tender_.credito = false;
    applyChange(credit_.panelOpened());
    p->Label27->setText(QStringLiteral("T.C.: ") + ctx_.conf.moneyText(ctx_.conf.ConfTipoCambio));
    for (QLineEdit* box : {p->Edit3, p->Edit5, p->Edit6})
        if (box->isEnabled()) {
            box->setFocus();
            box->selectAll();
            break;
        }
}

void TFrmVentas::F9() {
    if (GroupBox1->isVisible()) {
        GroupBox1->BitBtn17->click();
        return;
    }
    PaymentPanel* p = GroupBox1;
    showCashPanel();
    p->Label27->setText(QStringLiteral("T.C.: ") + ctx_.conf.moneyText(ctx_.conf.ConfTipoCambio));
    for (QWidget* w : std::initializer_list<QWidget*>{p->Edit3, p->Edit9, p->Edit5, p->Edit6, p->Edit8, p->CmbPlazos,
                                                       p->BitBtn1, p->ChkBancos, p->BitBtn6})
        w->setEnabled(false);
}

void TFrmVentas::closePanel() {
    PaymentPanel* p = GroupBox1;
    if (core::MainWindow* main = ctx_.mainWindow) main->showKeypad(false);
    p->hide();
    for (QWidget* w : {Panel1, Panel2, Panel3}) w->setEnabled(true);
    p->ChkBancos->setChecked(false);
    p->CmbCuentas->setEnabled(false);
    Edit1->setFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{p->Edit3, p->Edit9, p->Edit5, p->Edit6, p->Edit8, p->CmbPlazos,
                                                       p->BitBtn1, p->ChkBancos})
        w->setEnabled(true);
    p->BitBtn6->setEnabled(permissions_->Activado(core::permission::kLayaway));
    FormActivate();  // the amount boxes keep their permission gates
}

void TFrmVentas::tenderChanged() {
    if (!GroupBox1->isVisible()) return;
    tender_.tender = GroupBox1->readTender();
    tender_.Total = cart_->Total;
    tender_.credito = GroupBox1->chkcredito->isChecked();
    applyChange(tender_.recompute());
}

void TFrmVentas::applyChange(const ChangeView& view) {
    GroupBox1->writeTender(tender_.tender);
    if (!view.message.isEmpty()) ctx_.messages.show(view.message);
    GroupBox1->showChange(view);
    if (view.focusCash) {
        GroupBox1->Edit3->setFocus();
        GroupBox1->Edit3->selectAll();
    }
}

void TFrmVentas::amountEnter() {
    PaymentPanel* p = GroupBox1;
    if (tender_.cambio < 0 && ctx_.conf.ConfCreditoAutomatico == 1) p->chkcredito->setChecked(true);
    if (p->BitBtn1->isEnabled()) {
        p->BitBtn1->click();
    } else if (ctx_.conf.ConfCantidadPagada == 0) {
        p->Edit3->setText(QString::number(cart_->Total, 'f', 2));
        p->BitBtn1->click();
    }
}

void TFrmVentas::creditoClick(bool ticked) {
    if (correcting_) return;
    PaymentPanel* p = GroupBox1;
    tender_.tender = p->readTender();
    tender_.Total = cart_->Total;
    const CreditCheck check = ticked ? credit_.tick(permissions_->Activado(core::permission::kCreditSale), customer_) : credit_.untick();
    if (!check.refusal.isEmpty()) {
        ctx_.messages.show(check.refusal);
        correcting_ = true;
        p->chkcredito->setChecked(false);
        correcting_ = false;
        if (check.focusCustomerButton) p->BitBtn9->setFocus();
    }
    p->CmbPlazos->setVisible(ticked && check.accepted);
    if (check.accepted) {
        p->ChkBancos->setChecked(false);
        p->ChkBancos->setEnabled(false);
    } else if (!ticked) {
        p->ChkBancos->setEnabled(true);
    }
    if (check.acceptEnabled) p->BitBtn1->setEnabled(*check.acceptEnabled);
    if (check.change) applyChange(*check.change);
}

void TFrmVentas::BitBtn1Click() {
    PaymentPanel* p = GroupBox1;
    EnProceso = true;
    // Empty boxes count as 0.
    for (QLineEdit* box : p->amountBoxes())
        if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
    AcceptState state;
    state.hasCustomer = cart_->Cliente != 0;
    state.marketingChosen = p->CmbMedios->currentIndex() >= 0;
    state.sellerChosen = p->LstVendedores->currentRow() >= 0;
    state.bancos = p->ChkBancos->isChecked();
    state.accountChosen = p->CmbCuentas->currentIndex() >= 0;
    state.cashBoxEnabled = p->Edit3->isEnabled();
    state.accountBoxVisible = p->TxtCuenta->isVisible();
    state.cuenta = p->TxtCuenta->text();
    state.credito = p->chkcredito->isChecked();
    state.cambio = tender_.cambio;
    AcceptStep step = acceptSale(ctx_.conf, state);
    if (step.tickCredit) {
        p->chkcredito->setChecked(true);
        state.credito = p->chkcredito->isChecked();
        state.cambio = tender_.cambio;
        step = acceptSale(ctx_.conf, state);
    }
    if (step.tickBancos) p->ChkBancos->setChecked(true);
    if (!step.refusal.isEmpty()) {
        ctx_.messages.show(step.refusal);
        if (step.focusCuenta) p->TxtCuenta->setFocus();
        EnProceso = false;
        return;
    }
    saveSale();
    EnProceso = false;
}

void TFrmVentas::saveSale() {
    PaymentPanel* p = GroupBox1;
    SaleInput sale = saleInputFrom(*cart_);
    sale.cambio = tender_.cambio;
    sale.tender = p->readTender();
    sale.credito = p->chkcredito->isChecked();
    sale.plan = credit_.plan;
    sale.totalconintereses = tender_.totalconintereses;
    sale.customer = customer_;
    sale.Remision = Remision;
    sale.OrdenId = OrdenId;
    const int seller = p->LstVendedores->currentRow();
    sale.vendedor = seller >= 0 ? IndiceVendedores.value(seller) : 0;
    sale.infoExtra = p->TxtInfoExtra->text();
    sale.cuenta = p->TxtCuenta->text();
    sale.mercadotecnia = p->CmbMedios->currentText();
    if (p->ChkBancos->isChecked() && p->CmbCuentas->currentIndex() >= 0) sale.cuentaBanco = p->CmbCuentas->currentData().toInt();
    sale.parcialidades = p->ChkParcialidades->isChecked();
    sale.noImprimir = p->Chksinnota->isChecked();
    sale.facturaSinTicket = p->ChkFactura->isChecked();
    sale.segundaImpresora = p->Chk2daopcion->isChecked();

    for (QWidget* w : {Panel1, Panel2, Panel3}) w->setEnabled(true);
    p->hide();
    core::MainWindow* main = ctx_.mainWindow;
    SaleSaveContext context{*ctx_.cnn, ctx_.conf, ctx_.messages, ctx_.clock, ctx_.ConfUsuario};
    if (main) {
        context.afterSales = &main->afterSales();
        context.reports = &main->reports();
        context.saveCuentasXPagarXCobrar = [main] { main->routines().SaveCuentasXPagarXCobrar(); };
    }
    const SaleSaveResult result = SaleSave(context).GuardaVenta(sale);
    if (result.saved) {
        LblUlttotal->setText(result.ultimaVentaTotal);
        LblUltPagado->setText(result.ultimaVentaPagado);
        LblUltCambio->setText(result.ultimaVentaCambio);
        const AfterTicket next = printSaleTicket(ticketContext(ctx_, *sink), result.ticket);
        ReiniciarVentas();
        if (next == AfterTicket::OpenInvoice && main) main->invoicing().invoiceLastSale();
    }
    Edit1->setFocus();
    ChecaEfectivo();
    if (main && result.saved) main->routines().SaveMercancias();
}

// ---------------------------------------------------------------- window

void TFrmVentas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (GroupBox1->isVisible()) placePanel(25);
    GBUltimaventa->setVisible(width() >= 990);
}

void TFrmVentas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &TFrmVentas::FormActivate, Qt::UniqueConnection);
    Edit1->setFocus();
}

void TFrmVentas::closeEvent(QCloseEvent* event) {
    if (EnProceso) return event->ignore();
    if (hasLine()) {
        if (!permissions_->Activado(core::permission::kCloseWithLines)) {
            ctx_.messages.show(kCerrarConProductos);
            return event->ignore();
        }
        if (!ctx_.messages.confirm(
                QStringLiteral("Tienes productos capturados, estas seguro de querer cerrar la ventana?")))
            return event->ignore();
    }
    if (core::MainWindow* main = ctx_.mainWindow) main->showKeypad(false);
    event->accept();
}

}  // namespace morva::sales
