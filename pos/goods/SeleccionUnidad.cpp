/*
 * Runs the modal picker for SAT units, with two grids of the same shape: the common units, loaded
 * once, and the units matching the typed name, reloaded at each change of the text. Both grids are
 * filled by fill() and chosen from by choose(), whether by button, double click or Enter. The
 * choice goes to the callback given to showFor(), and the dialog then closes.
 */
#include "pos/goods/SeleccionUnidad.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "pos/goods/SatUnits.h"
#include "schema/Database.h"

namespace morva::goods {

namespace {

// The four headings follow the column order of the rows from SatUnits, which fill() copies by
// position. The grid has no parent yet; the layout it is added to gives it one.
QTableWidget* unitGrid() {
    auto* grid = new QTableWidget(0, 4);
    grid->setHorizontalHeaderLabels({QStringLiteral("ClaveUnidad"), QStringLiteral("Nombre"), QStringLiteral("Simbolo"),
                                     QStringLiteral("Descripcion")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

TFrmSeleccionUnidad::TFrmSeleccionUnidad(core::AppContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Selección de Unidad de Medida"));
    GridComunes = unitGrid();
    GridUnidades = unitGrid();
    BtnSeleccionarUnidadComun = new QPushButton(QStringLiteral("Seleccionar"));
    BtnSeleccionarUnidad = new QPushButton(QStringLiteral("Seleccionar"));
    TxtNombre = new QLineEdit;
    // Keeps Enter in the name box from pressing a select button, which would choose a unit and
    // close the dialog while the user is still typing.
    for (QPushButton* button : {BtnSeleccionarUnidadComun, BtnSeleccionarUnidad}) button->setAutoDefault(false);
    auto* common = new QGroupBox(QStringLiteral("Unidades más Comunes"));
    auto* commonLayout = new QVBoxLayout(common);
    commonLayout->addWidget(GridComunes);
    commonLayout->addWidget(BtnSeleccionarUnidadComun, 0, Qt::AlignRight);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Búsqueda por Nombre")));
    search->addWidget(TxtNombre);
    search->addWidget(BtnSeleccionarUnidad);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(common);
    layout->addWidget(GridUnidades);
    layout->addLayout(search);
    resize(760, 600);

    // Only the two grids get this event filter, and eventFilter() depends on that when it casts
    // the watched object. The grid is captured by value, so each double click chooses from its own
    // grid.
    for (QTableWidget* grid : {GridComunes, GridUnidades}) {
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid] { choose(grid); });
    }
    connect(BtnSeleccionarUnidadComun, &QPushButton::clicked, this, [this] { choose(GridComunes); });
    connect(BtnSeleccionarUnidad, &QPushButton::clicked, this, [this] { choose(GridUnidades); });
    // textChanged also fires when code sets the text, and each change runs a query at once, with
    // no delay.
    connect(TxtNombre, &QLineEdit::textChanged, this, &TFrmSeleccionUnidad::buscar);
}

void TFrmSeleccionUnidad::showFor(std::function<void(const QString&, const QString&)> padre) {
    padre_ = std::move(padre);
    exec();
    // The callback is released after the modal loop ends, so each showing works with its own.
    padre_ = {};
}

// Queries wait for the first showing, so building the dialog reads nothing. Later showings keep
// the rows already loaded.
void TFrmSeleccionUnidad::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!PrimeraVez) return;
    PrimeraVez = false;
    fill(GridComunes, commonSatUnits(ctx_.cnn()));
    // Called directly because no textChanged has to occur before the first showing; an empty box
    // lists all named units.
    buscar(TxtNombre->text());
}

void TFrmSeleccionUnidad::buscar(const QString& nombre) { fill(GridUnidades, satUnitsNamed(ctx_.cnn(), nombre)); }

void TFrmSeleccionUnidad::fill(QTableWidget* grid, const QList<QStringList>& units) {
    grid->setRowCount(0);
    for (const QStringList& unit : units) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        // value() gives an empty string for a missing column, so a short row still gets an item in
        // all four cells and choose() can read them.
        for (int column = 0; column < 4; ++column) grid->setItem(row, column, new QTableWidgetItem(unit.value(column)));
    }
    // Makes the first unit current, so a button or Enter works without a click; an empty grid has
    // no current row.
    if (grid->rowCount() > 0) grid->setCurrentCell(0, 0);
}

// Returns without closing when the grid has no current row. Otherwise the key and name, columns 0
// and 1, are passed on before the dialog is accepted.
void TFrmSeleccionUnidad::choose(QTableWidget* grid) {
    const int row = grid->currentRow();
    if (row < 0) return;
    if (padre_) padre_(grid->item(row, 0)->text(), grid->item(row, 1)->text());
    accept();
}

bool TFrmSeleccionUnidad::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(static_cast<QTableWidget*>(watched));
            // Consumes the key so that the grid and the dialog do not handle Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::goods
