/*
 * Finds materials by name and category or by code, and passes the chosen Id to the handler given
 * by the opener. Both searches end in fill, which replaces the grid's rows; the grid is empty
 * until the first search. A double click or Enter on a row leads to elegir, which closes the
 * window and then calls the handler. The event filter moves the focus between the boxes, the list
 * and the grid with the arrow keys.
 */
#include "pos/goods/production/BuscaMateriales.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "pos/core/AppContext.h"

namespace morva::goods {

TFrmBuscaMateriales::TFrmBuscaMateriales(core::AppContext& ctx, QWidget* caller, PickHandler onPick)
    : QWidget(caller, Qt::Window), catalogue_(ctx.cnn()), onPick_(std::move(onPick)) {
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    LstFamilias->addItem(QStringLiteral("--"));
    // The Id list needs an entry for "--" too, or each category would be read as its neighbour.
    IndiceFAmilias << 0;
    for (const auto& [id, nombre] : catalogue_.categories()) {
        LstFamilias->addItem(nombre);
        IndiceFAmilias << id;
    }
    DBGrid1->setColumnCount(9);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Nombre"), QStringLiteral("Categoría"),
                                        QStringLiteral("Costo"), QStringLiteral("Código de Barras"),
                                        QStringLiteral("Código Interno"), QStringLiteral("Campo Extra 1"),
                                        QStringLiteral("Campo Extra 2"), QStringLiteral("Campo Extra 3")});
    DBGrid1->verticalHeader()->hide();
    // textEdited and activated fire on what the user does, not on changes made by code, so the
    // slots can clear or set these controls without starting a search.
    connect(Edit1, &QLineEdit::textEdited, this, &TFrmBuscaMateriales::buscarPorNombre);
    connect(LstFamilias, &QComboBox::activated, this, &TFrmBuscaMateriales::buscarPorNombre);
    connect(Edit2, &QLineEdit::returnPressed, this, &TFrmBuscaMateriales::buscarPorCodigo);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmBuscaMateriales::elegir);
    for (QWidget* watched : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                             static_cast<QWidget*>(LstFamilias), static_cast<QWidget*>(DBGrid1)})
        watched->installEventFilter(this);
}

void TFrmBuscaMateriales::buscarPorNombre() {
    Edit2->clear();
    // Position 0 gives Id 0, and so does value() for a position of -1; both search in all
    // categories.
    const qint64 categoria = IndiceFAmilias.value(LstFamilias->currentIndex());
    fill(catalogue_.byName(Edit1->text(), categoria ? std::optional<qint64>(categoria) : std::nullopt));
}

void TFrmBuscaMateriales::buscarPorCodigo() {
    fill(catalogue_.byCode(Edit2->text()));
    // The code stays selected, so the next one typed or scanned replaces it.
    Edit2->selectAll();
}

// Expects nine columns in the order of the headings, with the Id first, because elegir reads it
// back from there. The cost gets two decimals, so 12.5 shows as "12.50" and a null as "0.00".
void TFrmBuscaMateriales::fill(QSqlQuery rows) {
    DBGrid1->setRowCount(0);
    while (rows.next()) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        for (int column = 0; column < 9; ++column) {
            const QVariant value = rows.value(column);
            const QString text = column == 3 ? QString::number(value.toDouble(), 'f', 2) : value.toString();
            DBGrid1->setItem(row, column, new QTableWidgetItem(text));
        }
    }
    // With a row already selected, going down to the grid and pressing Enter takes the first
    // match.
    if (DBGrid1->rowCount() > 0) DBGrid1->selectRow(0);
}

void TFrmBuscaMateriales::elegir() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    const qint64 id = DBGrid1->item(row, 0)->text().toLongLong();
    // The Id is read before closing. Closing only schedules the deletion for when control is back
    // in the event loop, so onPick_ still exists on the next line.
    close();
    if (onPick_) onPick_(id);
}

bool TFrmBuscaMateriales::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter chooses only from the grid; in the code box it has to reach the box, whose
    // returnPressed starts the search.
    if (watched == DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        elegir();
        return true;
    }
    struct Move {
        QObject* from;
        int key;
        QWidget* to;
    };
    // Each pair of control and key appears once, so at most one move matches: Left in Edit2 goes
    // to Edit1, while Left in Edit1 matches none and moves the cursor as usual.
    const Move moves[] = {{Edit1, Qt::Key_Down, DBGrid1},     {Edit2, Qt::Key_Down, DBGrid1},
                          {Edit1, Qt::Key_Right, Edit2},      {Edit2, Qt::Key_Right, LstFamilias},
                          {LstFamilias, Qt::Key_Left, Edit2}, {Edit2, Qt::Key_Left, Edit1}};
    QWidget* next = nullptr;
    for (const Move& move : moves)
        if (move.from == watched && move.key == key) next = move.to;
    if (!next) return QWidget::eventFilter(watched, event);
    next->setFocus();
    // The key stops here, so the control being left does not act on it too.
    return true;
}

}  // namespace morva::goods
