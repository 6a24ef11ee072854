/*
 * Runs the modal picker for SAT keys, with the classification state kept in browser_ and the
 * widgets mirroring it. A click on a type or a choice in a combo updates the browser first,
 * refills the combos below and then calls Buscar(), which rebuilds the grid. Typing a name goes
 * through a short timer instead. Assigning hands the current row to the callback given to
 * showFor() and closes the dialog.
 */
#include "pos/goods/SeleccionClaveSAT.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"

namespace morva::goods {

namespace {

const QString kProducto = QStringLiteral("Producto");
const QString kServicio = QStringLiteral("Servicio");

QLabel* legend(const QString& caption, const QColor& colour) {
    auto* label = new QLabel(caption);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px;").arg(colour.name()));
    return label;
}

}  // namespace

// "01010101" comes out green and "01010100" yellow; the grid rows and the legend both take their
// colour from here.
QColor satKeyColour(const QString& clave) {
    return clave.endsWith(QLatin1String("00")) ? QColor(255, 255, 128) : QColor(0, 255, 128);
}

TFrmSeleccionClaveSAT::TFrmSeleccionClaveSAT(core::AppContext& ctx) : browser_(ctx.cnn()) {
    setWindowTitle(QStringLiteral("Seleccionar Clave SAT"));
    BtnProductos = new QPushButton(QStringLiteral("Productos"));
    BtnServicios = new QPushButton(QStringLiteral("Servicios"));
    for (QPushButton* button : {BtnProductos, BtnServicios}) {
        button->setCheckable(true);
        // Push buttons in a dialog are auto-default, so Enter in the name box would press one of
        // them. Turning that off leaves Enter free to move to the grid.
        button->setAutoDefault(false);
    }
    // A button group is exclusive by default, so checking one type unchecks the other.
    auto* tipos = new QButtonGroup(this);
    tipos->addButton(BtnProductos);
    tipos->addButton(BtnServicios);
    CmbDivision = new QComboBox;
    CmbGrupo = new QComboBox;
    CmbClase = new QComboBox;
    TxtNombre = new QLineEdit;
    BtnLimpiar = new QPushButton(QStringLiteral("Limpiar Búsqueda"));
    BtnLimpiar->setAutoDefault(false);
    DBGrid1 = new QTableWidget(0, 2);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Clave"), QStringLiteral("Descripción")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    TxtNombre->installEventFilter(this);
    BtnAsignar = new QPushButton(QStringLiteral("Asignar"));
    BtnAsignar->setAutoDefault(false);
    Timer1 = new QTimer(this);
    // Each edit restarts the single-shot timer, so the search runs once, 300 ms after the last
    // keystroke, and not for every letter.
    Timer1->setInterval(300);
    Timer1->setSingleShot(true);

    auto* top = new QHBoxLayout;
    top->addWidget(BtnProductos);
    top->addWidget(BtnServicios);
    top->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("División:"), CmbDivision);
    form->addRow(QStringLiteral("Grupo:"), CmbGrupo);
    form->addRow(QStringLiteral("Clase:"), CmbClase);
    auto* name = new QHBoxLayout;
    name->addWidget(TxtNombre);
    name->addWidget(BtnLimpiar);
    form->addRow(QStringLiteral("Buscar por Nombre:"), name);
    auto* bottom = new QHBoxLayout;
    // Sample keys are passed through satKeyColour() so that the legend cannot drift from the
    // colours of the rows.
    bottom->addWidget(legend(QStringLiteral("Obligatorio"), satKeyColour(QStringLiteral("01010101"))));
    bottom->addWidget(legend(QStringLiteral("Opcional"), satKeyColour(QStringLiteral("01010100"))));
    bottom->addStretch();
    bottom->addWidget(BtnAsignar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addWidget(DBGrid1);
    layout->addLayout(bottom);
    resize(760, 560);

    connect(BtnProductos, &QPushButton::clicked, this, [this] { chooseTipo(kProducto); });
    connect(BtnServicios, &QPushButton::clicked, this, [this] { chooseTipo(kServicio); });
    // activated fires only on a user's choice, so refilling the combos in code starts no further
    // search. The class combo is emptied too, because chooseDivision() has dropped the group and
    // class.
    connect(CmbDivision, &QComboBox::activated, this, [this] {
        browser_.chooseDivision(CmbDivision->currentText());
        fillCombo(CmbGrupo, browser_.groups());
        fillCombo(CmbClase, {});
        Buscar();
    });
    connect(CmbGrupo, &QComboBox::activated, this, [this] {
        browser_.chooseGroup(CmbGrupo->currentText());
        fillCombo(CmbClase, browser_.classes());
        Buscar();
    });
    connect(CmbClase, &QComboBox::activated, this, [this] {
        browser_.chooseClass(CmbClase->currentText());
        Buscar();
    });
    // textEdited is not emitted when code changes the text, so clearing the box from BtnLimpiar
    // does not start the timer.
    connect(TxtNombre, &QLineEdit::textEdited, Timer1, qOverload<>(&QTimer::start));
    connect(TxtNombre, &QLineEdit::returnPressed, DBGrid1, qOverload<>(&QWidget::setFocus));
    connect(Timer1, &QTimer::timeout, this, &TFrmSeleccionClaveSAT::Buscar);
    connect(BtnLimpiar, &QPushButton::clicked, this, [this] {
        // Must come before the click, which searches at once with whatever text the box holds.
        TxtNombre->clear();
        BtnProductos->click();
    });
    connect(BtnAsignar, &QPushButton::clicked, this, &TFrmSeleccionClaveSAT::BtnAsignarClick);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmSeleccionClaveSAT::BtnAsignarClick);
}

void TFrmSeleccionClaveSAT::showFor(std::function<void(const QString&, const QString&)> padre) {
    padre_ = std::move(padre);
    exec();
    // Drops the callback once the dialog closes, so nothing it captured is kept or called later.
    padre_ = {};
}

// Only the first showing selects products and loads the list; later showings keep the previous
// choices and results.
void TFrmSeleccionClaveSAT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!PrimeraVez) return;
    PrimeraVez = false;
    BtnProductos->click();
}

void TFrmSeleccionClaveSAT::fillCombo(QComboBox* combo, const QStringList& items) {
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo selects the first one. Resetting to -1 shows that nothing is
    // chosen at this level, as in the browser.
    combo->setCurrentIndex(-1);
}

// The browser changes type first, because the division combo is filled from its new list and
// Buscar() searches its state.
void TFrmSeleccionClaveSAT::chooseTipo(const QString& tipo) {
    BtnProductos->setChecked(tipo == kProducto);
    BtnServicios->setChecked(tipo == kServicio);
    browser_.setTipo(tipo);
    fillCombo(CmbDivision, browser_.divisions());
    fillCombo(CmbGrupo, {});
    fillCombo(CmbClase, {});
    Buscar();
}

void TFrmSeleccionClaveSAT::Buscar() {
    // A search started by a combo or button already uses the current text, so a pending timer
    // would only repeat it.
    Timer1->stop();
    ++searches_;
    const QList<SatKey> keys = browser_.search(TxtNombre->text());
    // Dropping to zero rows deletes the old items before the new rows are made; the table owns the
    // items it is given.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(keys.size()));
    for (int row = 0; row < keys.size(); ++row) {
        const QColor colour = satKeyColour(keys[row].clave);
        auto* clave = new QTableWidgetItem(keys[row].clave);
        auto* descripcion = new QTableWidgetItem(keys[row].descripcion);
        clave->setBackground(colour);
        descripcion->setBackground(colour);
        DBGrid1->setItem(row, 0, clave);
        DBGrid1->setItem(row, 1, descripcion);
    }
    // Selecting the first row lets Enter assign it straight away. With no results there is no
    // current row and assigning does nothing.
    if (!keys.isEmpty()) DBGrid1->setCurrentCell(0, 0);
}

// Does nothing and leaves the dialog open when no row is current or Ventana is not "Productos".
// The callback runs before accept(), while the dialog is still open.
void TFrmSeleccionClaveSAT::BtnAsignarClick() {
    const int row = DBGrid1->currentRow();
    if (row < 0 || Ventana != QLatin1String("Productos")) return;
    if (padre_) padre_(DBGrid1->item(row, 0)->text(), DBGrid1->item(row, 1)->text());
    accept();
}

// Down in the name box moves to the grid, and Enter in the grid assigns the current row. Returning
// true consumes the key, so neither the widget nor the dialog acts on it as well.
bool TFrmSeleccionClaveSAT::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtNombre && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BtnAsignarClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::goods
