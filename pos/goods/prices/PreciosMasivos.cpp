/*
 * Collects a mass price change on screen and hands it to applyMassPriceChange as one request.
 * Products to leave out are looked up one at a time and kept as rows of StringGrid1, whose last
 * row stays empty for the next one. The form holds its state in its widgets, and aplicar reads
 * them all when pressed, so no price is touched before that. Families are matched by position:
 * entry i of LstFamilias and indicefamilias[i] must go on meaning the same family.
 */
#include "pos/goods/prices/PreciosMasivos.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQuery>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/ProductRows.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/prices/MassPriceChange.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"

namespace morva::goods {
namespace {

const QString kConfirmar = QStringLiteral("¿Estas seguro de querer aplicar los cambios seleccionados a los precios?");
const QString kRealizados = QStringLiteral("Se han realizado los cambios.");
const QString kBorrarTodo = QStringLiteral("¿Borrar todos los datos capturados en esta pantalla?");
const QString kNoExiste = QStringLiteral("No existe el producto");
// Ours: the change needs at least one family.
const QString kSinFamilias = QStringLiteral("Por favor selecciona al menos una familia a modificar, gracias!");

// A blank box, or one with just spaces, gives no value instead of zero, so the change skips that
// pass altogether.
std::optional<double> boxValue(const QLineEdit* box) {
    if (box->text().trimmed().isEmpty()) return std::nullopt;
    return core::amountOf(box);
}

}  // namespace

TFrmPreciosMasivos::TFrmPreciosMasivos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    core::acceptOnlyAmounts(TxtPorcentaje);
    core::acceptOnlyAmounts(TxtCantidad);
    // The list entry and its Id are added in the same turn of the loop; sorting or removing
    // entries of one without the other would change the prices of the wrong family.
    for (const domain::Choice& familia : domain::ChoiceLists(ctx_.cnn()).families()) {
        auto* item = new QListWidgetItem(familia.name, LstFamilias);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        indicefamilias << familia.id;
    }
    StringGrid1->setColumnCount(3);
    StringGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Código"), QStringLiteral("Producto")});
    StringGrid1->verticalHeader()->hide();
    // Comes after the columns are set, because the empty row it adds needs them to hold its items.
    resetExceptions();
    TxtCodigo->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmPreciosMasivos::agregarExcepcion);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmPreciosMasivos::quitarExcepcion);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmPreciosMasivos::aplicar);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmPreciosMasivos::limpiar);
}

bool TFrmPreciosMasivos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtCodigo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            agregarExcepcion();
            // The key is used up here, so the code box does not handle the same Enter again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The first column is the row's position counted from 1: in a grid with two rows the new one is
// row 2 and reads "3". The other two get blank items at once, since the rest of the form calls
// item() on them without testing for null.
void TFrmPreciosMasivos::appendEmptyRow() {
    const int row = StringGrid1->rowCount();
    StringGrid1->insertRow(row);
    StringGrid1->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    StringGrid1->setItem(row, 1, new QTableWidgetItem);
    StringGrid1->setItem(row, 2, new QTableWidgetItem);
}

void TFrmPreciosMasivos::resetExceptions() {
    StringGrid1->setRowCount(0);
    appendEmptyRow();
    StringGrid1->setColumnWidth(0, 30);
    StringGrid1->setColumnWidth(1, 70);
    StringGrid1->setColumnWidth(2, 160);
}

// Looks the typed code up, writes the product into the empty last row and adds a new empty one.
// When nothing is found the grid is unchanged and the code stays selected, so typing replaces it.
// A product added twice takes two rows, which does no harm in the "not in" list built from them.
void TFrmPreciosMasivos::agregarExcepcion() {
    const std::optional<qint64> id = ProductLookup(ctx_.cnn()).find(TxtCodigo->text(), ProductLookup::Barcode);
    if (!id) {
        ctx_.messages().show(kNoExiste);
        TxtCodigo->setFocus();
        TxtCodigo->selectAll();
        return;
    }
    const QString nombre = domain::ProductRows(ctx_.cnn()).name(*id).toString();
    // With one empty row, last is 0: the product goes into row 0, and row 1 is added and selected.
    const int last = StringGrid1->rowCount() - 1;
    StringGrid1->item(last, 1)->setText(QString::number(*id));
    StringGrid1->item(last, 2)->setText(nombre);
    appendEmptyRow();
    StringGrid1->selectRow(last + 1);
    TxtCodigo->clear();
    TxtCodigo->setFocus();
}

void TFrmPreciosMasivos::quitarExcepcion() {
    const int row = StringGrid1->currentRow();
    // currentRow is -1 when no row is current. A row without a code is the one waiting for the
    // next product and must survive, as agregarExcepcion always fills the last row.
    if (row >= 0 && !StringGrid1->item(row, 1)->text().isEmpty()) {
        StringGrid1->removeRow(row);
        // Rows below the removed one moved up, so their numbers are written again: removing "2" of
        // 1, 2, 3 turns "3" into "2". Rows above keep theirs.
        for (int each = row; each < StringGrid1->rowCount(); ++each)
            StringGrid1->item(each, 0)->setText(QString::number(each + 1));
    }
    TxtCodigo->setFocus();
}

void TFrmPreciosMasivos::aplicar() {
    MassPriceChangeRequest request;
    const std::array<QCheckBox*, 5> checks{Chk1, Chk2, Chk3, Chk4, Chk5};
    // Box n stands for column Precio(n + 1), so Chk1 sets prices[0].
    for (int n = 0; n < 5; ++n) request.prices[n] = checks[n]->isChecked();
    request.percent = boxValue(TxtPorcentaje);
    request.percentUp = AumentarPo->isChecked();
    request.amount = boxValue(TxtCantidad);
    request.amountUp = AumentarCa->isChecked();
    for (int i = 0; i < LstFamilias->count(); ++i)
        if (LstFamilias->item(i)->checkState() == Qt::Checked) request.families << indicefamilias[i];
    // Rows without a code, such as the waiting last one, add no exception.
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        if (const QString code = StringGrid1->item(row, 1)->text(); !code.isEmpty())
            request.exceptions << code.toLongLong();

    if (!ctx_.messages().confirm(kConfirmar)) return;
    // applyMassPriceChange must not be called without families, as its "Familia in (...)" list
    // would be empty. With no figure either there is nothing to change, and the form goes on to
    // its closing message.
    if (request.families.isEmpty()) {
        if (request.percent || request.amount) {
            ctx_.messages().show(kSinFamilias, core::MessageKind::Error);
            return;
        }
    } else {
        try {
            // Both figures may be given, and the percentage goes first: 10 up and then 5 up take a
            // price of 100 to 110 and then 115. If it throws, its transaction leaves the prices as
            // they were, and the form keeps its entries to be corrected.
            applyMassPriceChange(ctx_.cnn(), request);
        } catch (const db::OutOfRange& refused) {
            ctx_.messages().show(refused.message(), core::MessageKind::Error);
            return;
        } catch (const db::DbError& error) {
            ctx_.messages().showWithDetail(texts::kCambioNoAplicado, error.message(), core::MessageKind::Error);
            return;
        }
    }
    ctx_.messages().show(kRealizados);
    limpiar();
}

// Asks first, also when aplicar calls it after a change. Answering no keeps the entries, and
// applying again would then start from the prices already changed.
void TFrmPreciosMasivos::limpiar() {
    if (!ctx_.messages().confirm(kBorrarTodo)) return;
    for (int i = 0; i < LstFamilias->count(); ++i) LstFamilias->item(i)->setCheckState(Qt::Unchecked);
    TxtPorcentaje->clear();
    TxtCantidad->clear();
    TxtCodigo->clear();
    resetExceptions();
}

}  // namespace morva::goods
