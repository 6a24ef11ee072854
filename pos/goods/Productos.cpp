/*
 * Runs the product catalogue form, which browses stored products or edits one on screen until it
 * is accepted or cancelled. The boxes_ and checks_ maps tie widgets to column names: showRecord
 * fills them from a record, entry reads them back and ProductSave stores the result. mode_ decides
 * what is enabled, currentId_ names the product last shown, even while a new one is typed, and
 * Envia says which side of a price pair drives the other. Widgets must exist before they are
 * wired, and the lists must be loaded before a product is shown.
 */
#include "pos/goods/Productos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/ChildWindows.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/SessionRoutines.h"
#include "pos/core/TutorialPage.h"
#include "pos/core/TypedNumber.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/ProductRows.h"
#include "pos/goods/CodigosDeBarraExtras.h"
#include "pos/goods/ExistenciasAlmacenes.h"
#include "pos/goods/Fotografia.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/HistCostos.h"
#include "pos/goods/ProductKit.h"
#include "pos/goods/ProductRepository.h"
#include "pos/goods/SatKeyQuery.h"
#include "pos/goods/SatUnits.h"
#include "pos/goods/SeleccionClaveSAT.h"
#include "pos/goods/SeleccionUnidad.h"
#include "pos/goods/labels/EtiquetasRapidas.h"
#include "schema/Database.h"

namespace morva::goods {

namespace perm = core::permission;

namespace {

// Without a column the box stays out of boxes_, so loading, saving and clearing through that map
// do not reach it.
QLineEdit* box(const char* name, QHash<QString, QLineEdit*>& boxes, const char* column = nullptr) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (column) boxes.insert(QString::fromLatin1(column), edit);
    return edit;
}

// The column name becomes the key under which entry passes the flag on, so it has to be spelled
// exactly as the product column is.
QCheckBox* check(const char* name, const QString& caption, QHash<QString, QCheckBox*>& checks, const char* column) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(QString::fromLatin1(name));
    checks.insert(QString::fromLatin1(column), c);
    return c;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // With auto default off, no button claims Enter for itself in a dialog; keyPressEvent sends
    // Enter to Aceptar instead.
    b->setAutoDefault(false);
    return b;
}

QString numberText(const QVariant& value) {
    // A null or missing value shows as an empty box, not as 0.
    if (value.isNull()) return {};
    return QString::fromStdString(plainText(value.toDouble()));
}

// Position of `id` in an index list; -1 when absent or 0.
int positionOf(const QList<qint64>& index, qint64 id) { return id == 0 ? -1 : int(index.indexOf(id)); }

}  // namespace

// The order matters: build creates the widgets that wire connects, loadLists fills the indexes
// that SelectProv searches, and only then is a product shown. With an empty table first() gives
// nullopt and moveTo shows a blank form.
TFrmProductos::TFrmProductos(core::AppContext& ctx)
    : ctx_(ctx), products_(std::make_unique<ProductRepository>(ctx.cnn())) {
    setObjectName(QStringLiteral("FrmProductos"));
    setWindowTitle(QStringLiteral("Catálogo de Productos"));
    build();
    wire();
    wirePanels();
    loadLists();
    BtnSubProductos->setVisible(ctx_.conf().ConfVenGraSubProds == 1);
    setEditing(EditMode::Browse);
    moveTo(products_->first());
}

// Defined here, where ProductRepository is a complete type, which the delete inside the unique_ptr
// products_ needs.
TFrmProductos::~TFrmProductos() = default;

// Creates the widgets without a parent and lays them out afterwards; the layouts then make them
// children of the form, which deletes them with itself. The column names given to box and check
// are the keys used for loading and saving, so a misspelled one would cut its widget off from the
// record without an error.
void TFrmProductos::build() {
    Titulo = new QLabel(texts::kTituloConsulta);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    QFont big = Titulo->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Titulo->setFont(big);
    LblInactivo = new QLabel(QStringLiteral("Producto Inactivo"));
    LblInactivo->setStyleSheet(QStringLiteral("color: white; background-color: red; font-weight: bold; padding: 2px;"));
    LblInactivo->hide();

    DBEdit1 = box("DBEdit1", boxes_, "Id");
    txtnombre = box("txtnombre", boxes_, "Nombre");
    DBEdit3 = box("DBEdit3", boxes_, "Descripcion");
    DBEdit3->setMaxLength(250);
    TxtCodigoBarras = box("TxtCodigoBarras", boxes_, "CodigoDeBarras");
    txtcodigoproveedor = box("txtcodigoproveedor", boxes_, "CodigoProveedor");
    TxtMarca = box("TxtMarca", boxes_, "Marca");
    CmbFamilias = new QComboBox;
    CmbFamilias->setObjectName(QStringLiteral("CmbFamilias"));
    cmbproveedores = new QComboBox;
    cmbproveedores->setObjectName(QStringLiteral("cmbproveedores"));
    LstUnidades = new QListWidget;
    LstUnidades->setObjectName(QStringLiteral("LstUnidades"));
    txtcosto = box("txtcosto", boxes_, "Costo");
    static const char* const before[] = {"txtprecio", "txtprecio2", "txtprecio3", "txtprecio4", "txtprecio5"};
    static const char* const with[] = {"TxtPreciociva", "TxtPrecio2civa", "TxtPrecio3civa", "TxtPrecio4civa",
                                       "TxtPrecio5civa"};
    static const char* const prices[] = {"Precio1", "Precio2", "Precio3", "Precio4", "Precio5"};
    // Level i pairs the price before taxes, bound to its column, with the same price including
    // taxes, which is computed and has no column.
    for (int i = 0; i < 5; ++i) {
        txtprecio[i] = box(before[i], boxes_, prices[i]);
        TxtPreciociva[i] = box(with[i], boxes_);
    }
    ChkGrabable = check("ChkGrabable", QStringLiteral("Gravable (Causa IVA)"), checks_, "Grabable");
    TxtIEPS = box("TxtIEPS", boxes_, "IEPS");
    TxtISH = box("TxtISH", boxes_, "ISH");
    TxtGanancia = box("TxtGanancia", boxes_, "Ganancia");
    txtminimo = box("txtminimo", boxes_, "Minimo");
    txtmaximo = box("txtmaximo", boxes_, "Maximo");
    TxtExistencia = box("TxtExistencia", boxes_, "Existencia");
    TxtExistencia->setToolTip(texts::kHintExistencia);
    TxtExistencia->setEnabled(false);
    // The position in these arrays is the kind minus one: kind() returns i + 1 and SelectProv
    // checks RBTipo[tipo - 1]. Reordering the buttons here would change what the stored kinds
    // mean.
    static const char* const kinds[] = {"RBUnitario", "RBFraccional", "RBCompuesto", "RBInsumo", "RBServicio"};
    static const char* const kindCaptions[] = {"Unitario", "Fraccional", "Compuesto", "Insumo", "Servicio"};
    for (int i = 0; i < 5; ++i) {
        RBTipo[i] = new QRadioButton(QString::fromLatin1(kindCaptions[i]));
        RBTipo[i]->setObjectName(QString::fromLatin1(kinds[i]));
    }
    RBTipo[0]->setChecked(true);
    txtresurtido = box("txtresurtido", boxes_, "TiempoResurtido");
    Txtunidadespaquete = box("Txtunidadespaquete", boxes_, "UnidadesPaquete");
    RBComPor = new QRadioButton(QStringLiteral("Porcentaje"));
    RbComCan = new QRadioButton(QStringLiteral("Cantidad"));
    RBComPor->setChecked(true);
    TxtDescuento = box("TxtDescuento", boxes_, "ComisionCant");
    RbMonPor = new QRadioButton(QStringLiteral("Porcentaje"));
    RbMonCan = new QRadioButton(QStringLiteral("Cantidad"));
    RbMonPor->setChecked(true);
    txtmonedero = box("txtmonedero", boxes_, "Monedero");
    ChkPesado = check("ChkPesado", QStringLiteral("En Ventas"), checks_, "Pesado");
    ChkPesadoCompras = check("ChkPesadoCompras", QStringLiteral("En Compras"), checks_, "BasculaCompras");
    ChkCaducidad = check("ChkCaducidad", QStringLiteral("Captura de Caducidad"), checks_, "Caducidad");
    ChkDatosExtras = check("ChkDatosExtras", QStringLiteral("Captura Datos Extras"), checks_, "DatosExtras");
    ChkPManual = check("ChkPManual", QStringLiteral("Precio manual"), checks_, "PrecioManual");
    ChkInactivo = check("ChkInactivo", QStringLiteral("Producto Inactivo"), checks_, "Inactivo");
    ChkDolares = check("ChkDolares", QStringLiteral("Precios en Dólares"), checks_, "Dolares");
    // Wholesale settings begin at the second price, so position 0 here belongs to Precio2 and
    // position 3 to Precio5.
    static const char* const wholesale[] = {"ChkMayoreoP2", "ChkMayoreoP3", "ChkMayoreoP4", "ChkMayoreoP5"};
    static const char* const wholesaleColumn[] = {"MayoreoP2", "MayoreoP3", "MayoreoP4", "MayoreoP5"};
    static const char* const wholesaleQty[] = {"TxtMayoreoP2Cantidad", "TxtMayoreoP3Cantidad", "TxtMayoreoP4Cantidad",
                                               "TxtMayoreoP5Cantidad"};
    static const char* const wholesaleQtyColumn[] = {"MayoreoP2Cantidad", "MayoreoP3Cantidad", "MayoreoP4Cantidad",
                                                     "MayoreoP5Cantidad"};
    for (int i = 0; i < 4; ++i) {
        ChkMayoreo[i] = check(wholesale[i], QString(), checks_, wholesaleColumn[i]);
        TxtMayoreoCantidad[i] = box(wholesaleQty[i], boxes_, wholesaleQtyColumn[i]);
    }
    TxtClaveSAT = box("TxtClaveSAT", boxes_, "ClaveSAT");
    LblClaveSAT = new QLabel;
    LblClaveSAT->setObjectName(QStringLiteral("LblClaveSAT"));
    BtnBuscarClaveSAT = button("BtnBuscarClaveSAT", QStringLiteral("Buscar"));
    // An editable box in spite of its name: it holds the UnidadSAT key, is saved like the other
    // boxes and drives lookUpSatUnit.
    LblClaveUnidad = box("LblClaveUnidad", boxes_, "UnidadSAT");
    LblNombreUnidad = new QLabel;
    LblNombreUnidad->setObjectName(QStringLiteral("LblNombreUnidad"));
    BtnBuscarUnidad = button("BtnBuscarUnidad", QStringLiteral("Buscar"));

    BitBtn2 = button("BitBtn2", QStringLiteral("B&orrar (F2)"));
    BitBtn3 = button("BitBtn3", QStringLiteral("&Modificar (F3)"));
    BtnBuscar = button("BtnBuscar", QStringLiteral("&Buscar (F4)"));
    BitBtn1 = button("BitBtn1", QStringLiteral("&Nuevo (F5)"));
    BtnInicio = button("BtnInicio", QStringLiteral("&Inicio (F6)"));
    BtnAnterior = button("BtnAnterior", QStringLiteral("An&terior (F7)"));
    BtnSiguiente = button("BtnSiguiente", QStringLiteral("&Siguiente (F8)"));
    BtnFinal = button("BtnFinal", QStringLiteral("&Final (F9)"));
    BtnExistencias = button("BtnExistencias", QStringLiteral("&Existencia Almacenes (F10)"));
    BtnSimilar = button("BtnSimilar", QStringLiteral("P&roducto Similar (F11)"));
    Aceptar = button("Aceptar", QStringLiteral("&Aceptar"));
    cancelar = button("cancelar", QStringLiteral("&Cancelar"));
    BitBtn15 = button("BitBtn15", QStringLiteral("&Ver Fotografía"));
    BtnHistCostos = button("BtnHistCostos", QStringLiteral("&Historial Costos"));
    BtnCodigosExtras = button("BtnCodigosExtras", QStringLiteral("..."));
    BtnCodigosExtras->setToolTip(QStringLiteral("Códigos de Barras Extra"));
    BtnEtiquetas = button("BtnEtiquetas", QStringLiteral("Etiquetas"));
    BtnComponentes = button("BtnComponentes", QStringLiteral("Com&ponentes"));
    BtnSubProductos = button("BtnSubProductos", QStringLiteral("Sub Productos"));

    // Layout for a 1366 x 768 desktop: data and stock on the left; prices,
    // commission, wallet and SAT keys in the middle; kind and options on the
    // right; the kit panels beside them when they show.
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Id"), DBEdit1);
    fields->addRow(QStringLiteral("Nombre"), txtnombre);
    fields->addRow(QStringLiteral("Información Extra"), DBEdit3);
    auto* barcode = new QHBoxLayout;
    barcode->addWidget(TxtCodigoBarras, 1);
    // The width is taken from the font, so the three dots still fit at other text sizes.
    BtnCodigosExtras->setMaximumWidth(BtnCodigosExtras->fontMetrics().horizontalAdvance(BtnCodigosExtras->text()) + 16);
    barcode->addWidget(BtnCodigosExtras);
    fields->addRow(QStringLiteral("Codigo de Barras"), barcode);
    fields->addRow(QStringLiteral("Codigo de Proveedor"), txtcodigoproveedor);
    fields->addRow(QStringLiteral("Marca:"), TxtMarca);
    fields->addRow(QStringLiteral("Familia"), CmbFamilias);
    fields->addRow(QStringLiteral("Proveedor"), cmbproveedores);
    fields->addRow(QStringLiteral("Costo (C/Imptos.)"), txtcosto);
    fields->addRow(QStringLiteral("Venta Mínima:"), txtresurtido);
    fields->addRow(QStringLiteral("Unidades paquete:"), Txtunidadespaquete);

    auto* priceBox = new QGroupBox(QStringLiteral("Precios"));
    auto* priceGrid = new QGridLayout(priceBox);
    priceGrid->addWidget(new QLabel(QStringLiteral("S/Imptos.")), 0, 1);
    priceGrid->addWidget(new QLabel(QStringLiteral("C/Imptos.")), 0, 2);
    priceGrid->addWidget(new QLabel(QStringLiteral("Mayoreo")), 0, 3);
    auto* wholesaleFrom = new QLabel(QStringLiteral("Activar si cant. es = ó > a:"));
    wholesaleFrom->setWordWrap(true);
    priceGrid->addWidget(wholesaleFrom, 0, 4);
    for (int i = 0; i < 5; ++i) {
        priceGrid->addWidget(new QLabel(QStringLiteral("Precio %1").arg(i + 1)), i + 1, 0);
        priceGrid->addWidget(txtprecio[i], i + 1, 1);
        priceGrid->addWidget(TxtPreciociva[i], i + 1, 2);
        // The first price has no wholesale controls; the row of price i shows those kept at i - 1.
        if (i > 0) {
            priceGrid->addWidget(ChkMayoreo[i - 1], i + 1, 3, Qt::AlignCenter);
            priceGrid->addWidget(TxtMayoreoCantidad[i - 1], i + 1, 4);
        }
    }
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(ChkGrabable);
    for (const auto& [caption, edit] :
         {std::pair{QStringLiteral("IEPS:"), TxtIEPS}, std::pair{QStringLiteral("ISH:"), TxtISH},
          std::pair{QStringLiteral("Ganancia:"), TxtGanancia}}) {
        taxRow->addWidget(new QLabel(caption));
        edit->setMaximumWidth(60);
        taxRow->addWidget(edit);
        taxRow->addWidget(new QLabel(QStringLiteral("%")));
    }
    priceGrid->addLayout(taxRow, 6, 0, 1, 5);

    auto* stockBox = new QGroupBox(QStringLiteral("Control de Inventarios"));
    auto* stock = new QFormLayout(stockBox);
    stock->addRow(QStringLiteral("Mínimo"), txtminimo);
    stock->addRow(QStringLiteral("Máximo"), txtmaximo);
    stock->addRow(QStringLiteral("Existencia"), TxtExistencia);

    // Qt makes radio buttons exclusive among the children of one parent, so kind, commission and
    // wallet each get a group box. In a shared parent, choosing a wallet type would clear the kind
    // or the commission type.
    auto* kindBox = new QGroupBox(QStringLiteral("Tipo de Producto"));
    auto* kindLayout = new QVBoxLayout(kindBox);
    for (QRadioButton* rb : RBTipo) kindLayout->addWidget(rb);
    kindLayout->addWidget(BtnComponentes);
    kindLayout->addWidget(BtnSubProductos);

    auto* commission = new QGroupBox(QStringLiteral("Comisión Vendedores"));
    auto* commissionLayout = new QHBoxLayout(commission);
    commissionLayout->addWidget(RBComPor);
    commissionLayout->addWidget(RbComCan);
    commissionLayout->addWidget(TxtDescuento);
    auto* wallet = new QGroupBox(QStringLiteral("Monedero"));
    auto* walletLayout = new QHBoxLayout(wallet);
    walletLayout->addWidget(RbMonPor);
    walletLayout->addWidget(RbMonCan);
    walletLayout->addWidget(txtmonedero);
    TxtDescuento->setMinimumWidth(60);
    txtmonedero->setMinimumWidth(60);
    auto* shares = new QHBoxLayout;
    shares->addWidget(commission);
    shares->addWidget(wallet);

    auto* scale = new QGroupBox(QStringLiteral("Utilizar Báscula"));
    auto* scaleLayout = new QVBoxLayout(scale);
    scaleLayout->addWidget(ChkPesado);
    scaleLayout->addWidget(ChkPesadoCompras);

    auto* satBox = new QGroupBox(QStringLiteral("Clave SAT"));
    auto* satLayout = new QHBoxLayout(satBox);
    satLayout->addWidget(TxtClaveSAT);
    satLayout->addWidget(BtnBuscarClaveSAT);
    satLayout->addWidget(LblClaveSAT, 1);
    auto* unitBox = new QGroupBox(QStringLiteral("Unidad"));
    auto* unitLayout = new QGridLayout(unitBox);
    // Four text lines tall plus a small margin; a longer list scrolls.
    LstUnidades->setMaximumHeight(LstUnidades->fontMetrics().height() * 4 + 8);
    unitLayout->addWidget(LstUnidades, 0, 0, 1, 4);
    unitLayout->addWidget(new QLabel(QStringLiteral("Clave:")), 1, 0);
    unitLayout->addWidget(LblClaveUnidad, 1, 1);
    unitLayout->addWidget(BtnBuscarUnidad, 1, 2);
    unitLayout->addWidget(LblNombreUnidad, 1, 3);
    unitLayout->setColumnStretch(3, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(stockBox);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(priceBox);
    middle->addLayout(shares);
    middle->addWidget(satBox);
    middle->addWidget(unitBox);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(kindBox);
    right->addWidget(scale);
    for (QCheckBox* c : {ChkCaducidad, ChkDatosExtras, ChkPManual, ChkInactivo, ChkDolares}) right->addWidget(c);
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(middle, 5);
    body->addLayout(right, 2);
    body->addWidget(buildPanels(), 3);

    auto* header = new QHBoxLayout;
    header->addWidget(Titulo);
    header->addStretch();
    header->addWidget(LblInactivo);
    header->addWidget(BitBtn15);
    header->addWidget(BtnHistCostos);
    header->addWidget(BtnEtiquetas);
    header->addWidget(core::tutorialButton(ctx_, QStringLiteral("Productos")));

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn3, BtnBuscar, BitBtn1, BtnInicio, BtnAnterior, BtnSiguiente, BtnFinal,
                           BtnExistencias, BtnSimilar, Aceptar, cancelar})
        bar->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(bar);
}

// Both sides of a price pair listen to textChanged, which setText fires as well. Envia breaks the
// loop: typing in txtprecio while Envia is 1 fills TxtPreciociva, whose own signal then finds that
// Envia is not 2 and stops. The event filters set Envia when a price box receives the focus,
// before typing can begin.
void TFrmProductos::wire() {
    for (int i = 0; i < 5; ++i) {
        txtprecio[i]->installEventFilter(this);
        TxtPreciociva[i]->installEventFilter(this);
        connect(txtprecio[i], &QLineEdit::textChanged, this, [this, i] { beforeToWith(i); });
        connect(TxtPreciociva[i], &QLineEdit::textChanged, this, [this, i] { withToBefore(i); });
    }
    for (QLineEdit* qty : TxtMayoreoCantidad) {
        qty->installEventFilter(this);
        connect(qty, &QLineEdit::textChanged, this, [this] { beforeToWith(0); });
    }
    // setChecked does not send clicked, so loading a record does not recompute through this
    // connection; SelectProv and copySimilar call recomputeWithTaxes themselves.
    connect(ChkGrabable, &QCheckBox::clicked, this, &TFrmProductos::recomputeWithTaxes);
    connect(TxtIEPS, &QLineEdit::textChanged, this, &TFrmProductos::recomputeWithTaxes);
    connect(TxtISH, &QLineEdit::textChanged, this, &TFrmProductos::recomputeWithTaxes);
    connect(TxtClaveSAT, &QLineEdit::textChanged, this, &TFrmProductos::lookUpSatKey);
    connect(LblClaveUnidad, &QLineEdit::textChanged, this, &TFrmProductos::lookUpSatUnit);
    // toggled fires on setChecked too, so the label follows both the user and a loaded record.
    connect(ChkInactivo, &QCheckBox::toggled, LblInactivo, &QWidget::setVisible);
    // Picking a kind by hand hides the button; SelectProv shows it again when the stored product
    // is Compuesto.
    for (QRadioButton* rb : RBTipo) connect(rb, &QRadioButton::clicked, BtnComponentes, &QWidget::hide);

    connect(BitBtn1, &QPushButton::clicked, this, &TFrmProductos::nuevo);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmProductos::modificar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmProductos::borrar);
    connect(Aceptar, &QPushButton::clicked, this, &TFrmProductos::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmProductos::cancelarEdicion);
    connect(BtnInicio, &QPushButton::clicked, this, &TFrmProductos::primero);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmProductos::anterior);
    connect(BtnSiguiente, &QPushButton::clicked, this, &TFrmProductos::siguiente);
    connect(BtnFinal, &QPushButton::clicked, this, &TFrmProductos::ultimo);
    connect(BtnExistencias, &QPushButton::clicked, this, &TFrmProductos::existenciaAlmacenes);
    connect(BitBtn15, &QPushButton::clicked, this, &TFrmProductos::verFotografia);
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { openSearch(core::search_caller::kProductScreen); });
    connect(BtnSimilar, &QPushButton::clicked, this, [this] { openSearch(core::search_caller::kSimilarProduct); });
    connect(BtnEtiquetas, &QPushButton::clicked, this, [this] {
        // With an empty table there is no current product, and the click does nothing.
        if (currentId_) TFrmEtiquetasRapidas::showFor(ctx_, this, *currentId_);
    });
    connect(BtnHistCostos, &QPushButton::clicked, this, [this] {
        if (currentId_) ctx_.dialogs().get<TFrmHistCostos>().showFor(*currentId_);
    });
    connect(BtnCodigosExtras, &QPushButton::clicked, this, [this] {
        if (currentId_) ctx_.dialogs().get<TFrmCodigosDeBarraExtras>().showFor(*currentId_);
    });
    connect(BtnBuscarClaveSAT, &QPushButton::clicked, this, [this] {
        ctx_.dialogs().get<TFrmSeleccionClaveSAT>().showFor([this](const QString& clave, const QString& descripcion) {
            // The key goes first because its textChanged runs lookUpSatKey, which writes the
            // label; the picked description then has the last word. In the reverse order the
            // lookup would replace it.
            TxtClaveSAT->setText(clave);
            LblClaveSAT->setText(descripcion);
        });
    });
    connect(BtnBuscarUnidad, &QPushButton::clicked, this, [this] {
        ctx_.dialogs().get<TFrmSeleccionUnidad>().showFor([this](const QString& clave, const QString& nombre) {
            // Same order as for the SAT key: this call triggers lookUpSatUnit, and the next one
            // overwrites the label it wrote.
            LblClaveUnidad->setText(clave);
            LblNombreUnidad->setText(nombre);
        });
    });

    const QList<std::pair<int, QPushButton*>> keys{
        {Qt::Key_F2, BitBtn2},         {Qt::Key_F3, BitBtn3},     {Qt::Key_F4, BtnBuscar},    {Qt::Key_F5, BitBtn1},
        {Qt::Key_F6, BtnInicio},       {Qt::Key_F7, BtnAnterior}, {Qt::Key_F8, BtnSiguiente}, {Qt::Key_F9, BtnFinal},
        {Qt::Key_F10, BtnExistencias}, {Qt::Key_F11, BtnSimilar}, {Qt::Key_Escape, cancelar}};
    for (const auto& [key, target] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The keys work while the focus is inside this form, which leaves them free for other
        // windows.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QPushButton* b = target;
        connect(shortcut, &QShortcut::activated, b, [b] {
            // A key does no more than its button would: F11 is dead while browsing, when
            // BtnSimilar is hidden, and Escape does nothing unless there is an edit to cancel.
            if (b->isEnabled() && !b->isHidden()) b->click();
        });
    }
}

void TFrmProductos::loadLists() {
    const domain::ChoiceLists lists(ctx_.cnn());
    // The index lists run parallel to the visible rows: row n of a widget stands for the id at
    // position n. With IndiceFamilias holding 4 and 9, choosing the second row means family 9.
    // Adding, removing or sorting items in the widget alone would break the pairing.
    const auto fill = [&](const QList<domain::Choice>& choices, QList<qint64>& index, const auto& add) {
        for (const domain::Choice& choice : choices) {
            index << choice.id;
            add(choice.name);
        }
    };
    fill(lists.suppliers(), IndiceProveedores, [this](const QString& name) { cmbproveedores->addItem(name); });
    // An empty list warns but does not stop the form. A product could still not be saved, because
    // ProductSave refuses an entry without a supplier; the same holds for the families below.
    if (IndiceProveedores.isEmpty()) ctx_.messages().show(texts::kSinProveedores, core::MessageKind::Warning);
    // Both family boxes are filled in one pass because they share IndiceFamilias.
    fill(lists.families(), IndiceFamilias, [this](const QString& name) {
        CmbFamilias->addItem(name);
        CmbFamiliassub->addItem(name);
    });
    if (IndiceFamilias.isEmpty()) ctx_.messages().show(texts::kSinFamilias, core::MessageKind::Warning);
    fill(lists.units(), IndiceUnidades, [this](const QString& name) { LstUnidades->addItem(name); });
}

void TFrmProductos::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Permissions are applied again each time the form is shown, not just when it is built.
    applyPermissions();
}

// Enter left over by a box is the default button's, outside the side panels.
void TFrmProductos::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    // With no focused widget this is false, and Enter may still accept the entry.
    const bool inPanel = focus && (PanelComponentes->isAncestorOf(focus) || PanelSubProductos->isAncestorOf(focus));
    // Aceptar is disabled while browsing, so Enter then goes on to QWidget.
    if (enter && !inPanel && Aceptar->isEnabled()) {
        Aceptar->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmProductos::applyPermissions() {
    setWindowTitle(QStringLiteral("Catálogo de Productos"));
    // During an edit setEditing has switched these three buttons off; a show event in the middle
    // of it must not bring them back.
    if (mode_ == EditMode::Browse) {
        core::Permissions permissions(ctx_);
        BitBtn1->setEnabled(permissions.Activado(perm::kProductNew));
        // Deleting and modifying also need a product on screen; creating one does not.
        BitBtn2->setEnabled(permissions.Activado(perm::kProductDelete) && currentId_.has_value());
        BitBtn3->setEnabled(permissions.Activado(perm::kProductModify) && currentId_.has_value());
    }
    BtnSubProductos->setVisible(ctx_.conf().ConfVenGraAct == 1 && ctx_.conf().ConfVenGraSubProds == 1);
}

// Switches the whole form between browsing and editing. mode_ is assigned before the buttons are
// handled because applyPermissions, called at the end, reads it and sets New, Delete and Modify
// only while browsing.
void TFrmProductos::setEditing(EditMode mode) {
    const bool editing = mode != EditMode::Browse;
    mode_ = mode;
    Titulo->setText(mode == EditMode::New      ? texts::kTituloNuevo
                    : mode == EditMode::Modify ? texts::kTituloModificar
                                               : texts::kTituloConsulta);
    // The Id and the stock follow rules of their own further down, so the common loop passes them
    // by.
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        if (it.value() != DBEdit1 && it.value() != TxtExistencia) it.value()->setEnabled(editing);
    for (QLineEdit* with : TxtPreciociva) with->setEnabled(editing);
    for (QCheckBox* c : checks_) c->setEnabled(editing);
    for (QWidget* w : std::initializer_list<QWidget*>{CmbFamilias, cmbproveedores, LstUnidades, RBComPor, RbComCan,
                                                      RbMonPor, RbMonCan, BtnBuscarClaveSAT, BtnBuscarUnidad})
        w->setEnabled(editing);
    for (QRadioButton* rb : RBTipo) rb->setEnabled(editing);
    // The same test that refusal makes: the Id is typed for a new product when ConfIdManual is 1,
    // and is read-only otherwise.
    const bool manualId = mode == EditMode::New && ctx_.conf().ConfIdManual == 1;
    DBEdit1->setEnabled(manualId);
    DBEdit1->setReadOnly(!manualId);
    // A new product takes its opening stock here; in the other modes entry leaves Existencia out.
    if (mode == EditMode::New) TxtExistencia->setEnabled(true);
    else if (editing || core::Permissions(ctx_).Activado(perm::kProductStock)) TxtExistencia->setEnabled(false);
    // The extra barcodes open for currentId_, which is still the product shown before while a new
    // one is typed.
    BtnCodigosExtras->setEnabled(!editing);
    BtnSimilar->setVisible(editing);
    Aceptar->setEnabled(editing);
    cancelar->setEnabled(editing);
    // Moving to another product would overwrite the texts being typed.
    for (QPushButton* b : {BtnBuscar, BtnInicio, BtnAnterior, BtnSiguiente, BtnFinal}) b->setEnabled(!editing);
    if (editing) {
        for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setEnabled(false);
    } else {
        applyPermissions();
    }
}

// An IEPS that is blank or cannot be read counts as 0, so the prices go on being computed while it
// is typed.
PriceTaxes TFrmProductos::taxes() const {
    return {core::readNumber(TxtIEPS->text()).value_or(0), ChkGrabable->isChecked(), ctx_.conf().ConfIVA};
}

void TFrmProductos::beforeToWith(int level) {
    if (Envia != 1) return;
    // Without a result the other box keeps its last text.
    if (const std::optional<QString> with = priceWithTaxes(txtprecio[level]->text(), taxes()))
        TxtPreciociva[level]->setText(*with);
}

// The mirror of beforeToWith: here the price with taxes is the source, and the price that gets
// stored is derived from it.
void TFrmProductos::withToBefore(int level) {
    if (Envia != 2) return;
    if (const std::optional<QString> before = priceWithoutTaxes(TxtPreciociva[level]->text(), taxes()))
        txtprecio[level]->setText(*before);
}

// Takes the prices before taxes as the source, whichever side was typed last, because those are
// the stored ones. Envia has to be 1 here, or beforeToWith would return without doing anything.
void TFrmProductos::recomputeWithTaxes() {
    Envia = 1;
    for (int i = 0; i < 5; ++i) beforeToWith(i);
}

// Runs on each change of the text, so a key that is half typed shows as not found until the query
// returns a description.
void TFrmProductos::lookUpSatKey() {
    const QVariant name = satKeyDescription(ctx_.cnn(), TxtClaveSAT->text());
    LblClaveSAT->setText(name.isNull() ? texts::kNoEncontrada : name.toString());
}

void TFrmProductos::lookUpSatUnit() {
    const QVariant name = satUnitName(ctx_.cnn(), LblClaveUnidad->text());
    LblNombreUnidad->setText(name.isNull() ? texts::kNoEncontrada : name.toString());
}

// The value type, fixed by ProductRepository::load, picks the text form: doubles go through
// numberText and the rest through toString. A column missing from the record empties its box, so
// an empty record blanks the boxes and clears the checks.
void TFrmProductos::showRecord(const ProductRecord& record) {
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        const QVariant value = record.value(it.key());
        const bool number = value.typeId() == QMetaType::Double;
        it.value()->setText(number ? numberText(value) : value.toString());
    }
    for (auto it = checks_.begin(); it != checks_.end(); ++it) it.value()->setChecked(record.value(it.key()).toBool());
    // Comes last because the setText calls above fire handlers that still see a mix of old and new
    // values; SelectProv computes again from the complete form.
    SelectProv();
}

// Completes what showRecord does not put into boxes: the lists, the kind, the unit and the
// commission and wallet types. It reads the product again through currentId_ instead of taking it
// from its caller, so moveTo has to set currentId_ before showing a record. With no current
// product it works on an empty record.
void TFrmProductos::SelectProv() {
    recomputeWithTaxes();
    const ProductRecord record = currentId_ ? products_->load(*currentId_).value_or(ProductRecord()) : ProductRecord();
    // A supplier that is 0 or no longer listed gives -1, which leaves the combo box with nothing
    // chosen; the family below works the same way.
    cmbproveedores->setCurrentIndex(
        positionOf(IndiceProveedores, record.value(QStringLiteral("Proveedor")).toLongLong()));
    CmbFamilias->setCurrentIndex(positionOf(IndiceFamilias, record.value(QStringLiteral("Familia")).toLongLong()));
    closePanels();
    BtnComponentes->hide();
    const int tipo = record.value(QStringLiteral("TipoProducto")).toInt();
    // A stored kind outside the range leaves the buttons as they are. Inside it, 3 checks
    // RBTipo[2], the Compuesto button.
    if (tipo >= Unitario && tipo <= Servicio) RBTipo[tipo - 1]->setChecked(true);
    BtnComponentes->setVisible(tipo == Compuesto);
    const int unit = positionOf(IndiceUnidades, record.value(QStringLiteral("Unidad")).toLongLong());
    if (unit >= 0) LstUnidades->setCurrentRow(unit);
    reloadComponents();
    reloadSubProducts();
    (record.value(QStringLiteral("ComisionTipo")).toInt() == 1 ? RBComPor : RbComCan)->setChecked(true);
    (record.value(QStringLiteral("MonederoTipo")).toInt() == 1 ? RbMonPor : RbMonCan)->setChecked(true);
    LblInactivo->setVisible(record.value(QStringLiteral("Inactivo")).toBool());
    // Both lookups are called directly because setText sends no textChanged when the text stays
    // the same, for instance empty before and after; the labels would then keep whatever they
    // held.
    lookUpSatKey();
    lookUpSatUnit();
}

// Without an Id, as when stepping past either end, the current product stays on screen; the form
// goes blank only if there is no current one. cancelarEdicion and borrar therefore reset
// currentId_ first, so that an empty table does not leave old data showing.
void TFrmProductos::moveTo(std::optional<qint64> id) {
    if (!id) {
        if (!currentId_) showRecord({});
        return;
    }
    const std::optional<ProductRecord> record = products_->load(*id);
    // The row may have been deleted since its Id was read; the form then stays as it is.
    if (!record) return;
    currentId_ = id;
    showRecord(*record);
    // Modify and Delete depend on having a current product, so they are set again now that there
    // is one.
    applyPermissions();
}

void TFrmProductos::showProduct(qint64 id) { moveTo(id); }
void TFrmProductos::primero() { moveTo(products_->first()); }
void TFrmProductos::ultimo() { moveTo(products_->last()); }
void TFrmProductos::siguiente() {
    // On the last product next gives nullopt and moveTo stays where it is.
    if (currentId_) moveTo(products_->next(*currentId_));
}
void TFrmProductos::anterior() {
    if (currentId_) moveTo(products_->previous(*currentId_));
}

// The SAT key and the unit key survive and carry over to the new product. nuevo likewise leaves
// family, unit and kind at their last choice and clears just the supplier.
void TFrmProductos::clearForNew() {
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        if (it.value() != TxtClaveSAT && it.value() != LblClaveUnidad) it.value()->clear();
    // These boxes are not in boxes_, so the loop above misses them.
    for (QLineEdit* with : TxtPreciociva) with->clear();
    for (QCheckBox* c : checks_) c->setChecked(false);
    LblInactivo->hide();
}

// currentId_ is kept, which lets cancelarEdicion return to the product shown before. setEditing
// comes before setFocus because a disabled box cannot take the focus.
void TFrmProductos::nuevo() {
    Envia = 1;
    setEditing(EditMode::New);
    cmbproveedores->setCurrentIndex(-1);
    clearForNew();
    (ctx_.conf().ConfIdManual == 1 ? DBEdit1 : txtnombre)->setFocus();
    BtnComponentes->hide();
}

// The old prices and the cost are read from the database again, not from the boxes, and kept for
// writeHistory to compare with. Positions 0 to 4 hold the prices and 5 the cost, the order of
// historyColumns.
void TFrmProductos::modificar() {
    if (!currentId_) return;
    const ProductRecord record = products_->load(*currentId_).value_or(ProductRecord());
    for (int i = 0; i < 5; ++i)
        before_[std::size_t(i)] = record.value(QStringLiteral("Precio%1").arg(i + 1)).toDouble();
    before_[5] = record.value(QStringLiteral("Costo")).toDouble();
    setEditing(EditMode::Modify);
    txtnombre->setFocus();
}

// Kinds count from 1, so the third button gives 3.
int TFrmProductos::kind() const {
    for (int i = 0; i < 5; ++i)
        if (RBTipo[i]->isChecked()) return i + 1;
    return Unitario;
}

// Gathers the form into plain values, so ProductSave never touches a widget. For a new product
// currentId may still hold the one shown before; ProductSave replaces it with the new Id in that
// mode.
ProductEntry TFrmProductos::entry() const {
    ProductEntry e;
    e.mode = mode_;
    e.currentId = currentId_.value_or(0);
    e.before = before_;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        // Sending the stock of an existing product would hand back a figure that may have changed
        // since it was shown.
        if (it.key() == QLatin1String("Existencia") && mode_ != EditMode::New) continue;
        e.boxes.insert(it.key(), it.value()->text());
    }
    for (auto it = checks_.begin(); it != checks_.end(); ++it) e.flags.insert(it.key(), it.value()->isChecked());
    const auto chosen = [](const QList<qint64>& index, int position) {
        // No selection is position -1 and becomes 0. refusal rejects that for family and supplier,
        // while a unit of 0 is stored as it is.
        return position >= 0 && position < index.size() ? index[position] : 0;
    };
    e.choices.insert(QStringLiteral("Familia"), chosen(IndiceFamilias, CmbFamilias->currentIndex()));
    e.choices.insert(QStringLiteral("Proveedor"), chosen(IndiceProveedores, cmbproveedores->currentIndex()));
    e.choices.insert(QStringLiteral("Unidad"), chosen(IndiceUnidades, LstUnidades->currentRow()));
    e.choices.insert(QStringLiteral("TipoProducto"), kind());
    // 1 is a percentage and 2 an amount; SelectProv reads 1 as a percentage and other values as an
    // amount.
    e.choices.insert(QStringLiteral("ComisionTipo"), RBComPor->isChecked() ? 1 : 2);
    e.choices.insert(QStringLiteral("MonederoTipo"), RbMonPor->isChecked() ? 1 : 2);
    return e;
}

void TFrmProductos::aceptar() {
    if (mode_ == EditMode::Browse) return;
    // ProductSave shows its own message when it refuses or fails, so nothing is reported here.
    const std::optional<qint64> id = ProductSave(ctx_).save(entry());
    if (!id) return;  // refused or failed: the entry stays on screen
    // Browsing has to be restored before moveTo, whose applyPermissions sets the edit buttons in
    // that mode alone. The product is then read back from the database, so the form shows what was
    // stored and, for a new one, the Id it received.
    setEditing(EditMode::Browse);
    currentId_.reset();
    moveTo(*id);
}

void TFrmProductos::cancelarEdicion() {
    if (mode_ == EditMode::Browse) return;
    setEditing(EditMode::Browse);
    // After nuevo this is still the product shown before. Loading it again discards the typed
    // texts, and clearing currentId_ first lets moveTo blank the form when there is no product at
    // all.
    const std::optional<qint64> id = currentId_;
    currentId_.reset();
    moveTo(id ? id : products_->first());
}

void TFrmProductos::borrar() {
    if (!currentId_) return;
    if (!ctx_.messages().confirm(texts::kBorrarProducto)) return;
    const qint64 gone = *currentId_;
    domain::ProductRows(ctx_.cnn()).remove(gone);
    core::SessionRoutines(ctx_).SaveMercancias();
    BtnComponentes->hide();
    // The search works although the row is gone, since it just compares Ids. With 3, 5 and 9,
    // deleting 5 shows 9, and deleting 9 finds no later one and shows 5.
    std::optional<qint64> next = products_->next(gone);
    if (!next) next = products_->previous(gone);
    // Without this, moveTo would leave the deleted product on screen when no other is left.
    currentId_.reset();
    moveTo(next);
    // moveTo returns before setting the buttons when there is nothing left to show, so Delete and
    // Modify are switched off here.
    applyPermissions();
}

void TFrmProductos::verFotografia() {
    if (!currentId_) return;
    // Pictures are named by Id or by barcode: with ConfImagenesCodBarras at "0", product 57 uses
    // Imagenes/57.jpg under the server folder.
    const QString name = ctx_.conf().ConfImagenesCodBarras == QLatin1String("0") ? QString::number(*currentId_)
                                                                                 : TxtCodigoBarras->text().trimmed();
    // A barcode is typed by people: it names a file of the folder, never another path.
    const bool plainName = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                           name != QLatin1String("..");
    // A name that is blank or not plain passes an empty path instead of a file.
    showPictureWindow(ctx_, plainName ? ctx_.session().RutaServerMultiEmpresa() + QStringLiteral("Imagenes/") + name +
                                            QStringLiteral(".jpg")
                                      : QString());
}

void TFrmProductos::existenciaAlmacenes() {
    if (!currentId_) return;
    core::openBeside(ctx_, new TFrmExistenciasAlmacenes(ctx_, *currentId_, true));
}

void TFrmProductos::openSearch(int callerCode) {
    // The caller code travels as the option too: it tells takePick which search answered.
    if (ctx_.mainWindow())
        ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Búsqueda de Productos"),
                                    core::PickRequest(this, callerCode, callerCode));
}

// The mode is tested when the answer arrives, as it may have changed since the search was opened:
// a found product must not replace an entry being typed, and a similar product has nothing to fill
// while browsing. Picks of another kind and empty ones are ignored, and just the first Id is used.
void TFrmProductos::takePick(const core::Pick& pick) {
    if (pick.kind != core::Pick::Kind::Product || pick.ids.isEmpty()) return;
    const qint64 id = pick.ids.first().toLongLong();
    switch (pick.option) {
    case core::search_caller::kProductScreen:
        if (mode_ == EditMode::Browse) moveTo(id);
        return;
    case core::search_caller::kProductComponents:
        txtcodigocomp->setText(QString::number(id));
        txtcodigocomp->setFocus();
        return;
    case core::search_caller::kSimilarProduct:
        if (mode_ != EditMode::Browse) copySimilar(id);
        return;
    default:
        return;
    }
}

// Fills the entry from another product without touching the Id, the stock or currentId_, so the
// save still goes to the product being created or modified. The barcode and the supplier code come
// along too; where repeated codes are refused, they have to be changed before the save succeeds.
void TFrmProductos::copySimilar(qint64 id) {
    const std::optional<ProductRecord> record = products_->load(id);
    if (!record) return;
    const auto value = [&](const char* column) { return record->value(QLatin1String(column)); };
    const QList<std::pair<QLineEdit*, const char*>> copied = {{txtnombre, "Nombre"},
                                                              {DBEdit3, "Descripcion"},
                                                              {txtprecio[0], "Precio1"},
                                                              {txtcosto, "Costo"},
                                                              {TxtCodigoBarras, "CodigoDeBarras"},
                                                              {txtcodigoproveedor, "CodigoProveedor"},
                                                              {txtminimo, "Minimo"},
                                                              {txtmaximo, "Maximo"},
                                                              {txtresurtido, "TiempoResurtido"}};
    for (const auto& [box, column] : copied) {
        const QVariant v = value(column);
        box->setText(v.typeId() == QMetaType::Double ? numberText(v) : v.toString());
    }
    static const char* const others[] = {"Precio2", "Precio3", "Precio4", "Precio5"};
    // Position 0 of others is Precio2, hence the shift to txtprecio[i + 1].
    for (int i = 0; i < 4; ++i)
        if (!value(others[i]).isNull()) txtprecio[i + 1]->setText(numberText(value(others[i])));
    ChkGrabable->setChecked(value("Grabable").toBool());
    CmbFamilias->setCurrentIndex(positionOf(IndiceFamilias, value("Familia").toLongLong()));
    cmbproveedores->setCurrentIndex(positionOf(IndiceProveedores, value("Proveedor").toLongLong()));
    const int unit = positionOf(IndiceUnidades, value("Unidad").toLongLong());
    if (unit >= 0) LstUnidades->setCurrentRow(unit);
    const int tipo = value("TipoProducto").toInt();
    if (tipo >= Unitario && tipo <= Servicio) RBTipo[tipo - 1]->setChecked(true);
    // Needed because setChecked on ChkGrabable sends no clicked signal, so the prices with taxes
    // would still reflect the old setting.
    recomputeWithTaxes();
}

// The focus settles the direction of the price computation before a key arrives: a box with taxes
// sets Envia to 2, a box before taxes or a wholesale quantity sets it to 1. Focus events are not
// consumed, so the boxes still receive them.
bool TFrmProductos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* with : TxtPreciociva)
            if (watched == with) Envia = 2;
        for (QLineEdit* before : txtprecio)
            if (watched == before) Envia = 1;
        for (QLineEdit* qty : TxtMayoreoCantidad)
            if (watched == qty) Envia = 1;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            borrarComponente();
            // Consumed, so that the grid does not act on the same key as well.
            return true;
        }
    }
    if (watched == txtcodigocomp && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        // This takes the focus from txtcodigocomp, so the FocusOut branch below applies too, and a
        // typed code not yet found is looked up on the way to the grid.
        DBGrid1->setFocus();
        return true;
    }
    // Leaving the box looks up the typed code, unless it is blank or foundComponent_ says it has
    // been found already. The event still goes on to the box, which needs it to notice that it
    // lost the focus.
    if (watched == txtcodigocomp && event->type() == QEvent::FocusOut && !txtcodigocomp->text().trimmed().isEmpty() &&
        !foundComponent_)
        buscaComponente(false);
    return QWidget::eventFilter(watched, event);
}

}  // namespace morva::goods
