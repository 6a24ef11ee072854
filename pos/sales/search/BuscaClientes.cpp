/*
 * Drives the customer search dialog: typing in a box empties the rival boxes, queries through
 * searchCustomers and refills the grid, whose first column holds the customer id that later steps
 * read back. showFor stores the caller's request before the dialog opens, and the picked id leaves
 * through that stored request. Enter or a double click in the grid picks a customer, while the two
 * buttons close the dialog and go on to the customer screen or the extra-data window.
 */
#include "pos/sales/search/BuscaClientes.h"

#include <QKeyEvent>

#include "pos/core/AppContext.h"
#include "pos/core/ChildWindows.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/sales/customers/Clientes.h"
#include "pos/sales/customers/DatosExtrasClientes.h"
#include "pos/sales/search/CustomerSearch.h"
#include "schema/DbError.h"

namespace morva::sales {

// setupUi creates the widgets, so it must run before the filters and connections. textEdited fires
// for the user's typing and not for clear(), so the boxes emptied by boxEdited start no searches
// of their own.
TFrmBuscaClientes::TFrmBuscaClientes(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    BtnAltaCliente->hide();
    for (QLineEdit* box : boxes()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, box] { boxEdited(box); });
    }
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmBuscaClientes::GuardarCredito);
    connect(BtnAltaCliente, &QPushButton::clicked, this, &TFrmBuscaClientes::altaCliente);
    connect(BtnVerDatosExtras, &QPushButton::clicked, this, &TFrmBuscaClientes::verDatosExtras);
}

QList<QLineEdit*> TFrmBuscaClientes::boxes() const {
    return {TxtNombre, TxtDomicilio, TxtNo, TxtRfc, txtcorreo, txtid, TxtExtras};
}

void TFrmBuscaClientes::showFor(const core::PickRequest& request) {
    request_ = request;
    open();
    TxtNombre->setFocus();
}

void TFrmBuscaClientes::boxEdited(QLineEdit* box) {
    // The street and its number narrow one search together.
    const bool address = box == TxtDomicilio || box == TxtNo;
    // The number alone chooses no search: with the street empty, typing "12" in TxtNo leaves a
    // typed name in place and the name still decides the rows. Once the street has text, an edit
    // to either address box clears the boxes outside the pair.
    const bool chooses = address ? !TxtDomicilio->text().isEmpty() : !box->text().isEmpty();
    if (chooses)
        for (QLineEdit* other : boxes())
            if (other != box && !(address && (other == TxtDomicilio || other == TxtNo))) other->clear();
    search();
}

void TFrmBuscaClientes::search() {
    const CustomerFilter filter{TxtNombre->text(), TxtRfc->text(), TxtDomicilio->text(), TxtNo->text(),
                                txtcorreo->text(), txtid->text(),  TxtExtras->text()};
    // Declared outside the try so that a failed query falls through with no rows and the grid is
    // emptied, instead of showing customers that don't match the boxes.
    QList<FoundCustomer> rows;
    try {
        rows = searchCustomers(ctx_.cnn(), filter);
    } catch (const db::DbError& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
    DBGrid1->clearContents();
    DBGrid1->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const FoundCustomer& c = rows[r];
        const QStringList cells = {
            QString::number(c.Id), c.Nombre, c.Direccion, c.Numeroext, c.Numeroint, c.Colonia, c.RFC,
            c.RazonSocial,         c.Correo};
        for (int col = 0; col < cells.size(); ++col) DBGrid1->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    // Makes the first match current, so Enter and the extra-data button have a row to act on
    // without a click.
    if (!rows.isEmpty()) DBGrid1->setCurrentCell(0, 0);
    BtnAltaCliente->setVisible(rows.isEmpty() && core::Permissions(ctx_).Activado(core::permission::kCustomerAdd));
}

// The id is copied out of column 0 before the dialog closes and the request is handed back. With
// an empty grid the current row is -1 and the dialog stays open.
void TFrmBuscaClientes::GuardarCredito() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    const QString id = DBGrid1->item(row, 0)->text();
    close();
    request_.handBack({core::Pick::Kind::Customer, {id}});
}

void TFrmBuscaClientes::altaCliente() {
    close();
    if (!ctx_.mainWindow()) return;
    // The new customer goes to the screen that opened the search.
    if (auto* clientes = qobject_cast<TFrmClientes*>(
            ctx_.mainWindow()->openScreen(QStringLiteral("TFrmClientes"), QStringLiteral("Clientes"))))
        clientes->addFor(request_);
}

void TFrmBuscaClientes::verDatosExtras() {
    const int row = DBGrid1->currentRow();
    if (row < 0) return;
    const qint64 id = DBGrid1->item(row, 0)->text().toLongLong();
    const QString nombre = DBGrid1->item(row, 1)->text();
    close();
    core::openBeside(ctx_, new TFrmDatosExtrasClientes(ctx_, id, nombre));
}

// Arrow keys pressed in a box are consumed here, so Left and Right change box instead of moving
// the text cursor. Enter in the grid is consumed too, which keeps it from reaching the dialog's
// default button.
bool TFrmBuscaClientes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == DBGrid1) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        GuardarCredito();
        return true;
    }
    const QList<QLineEdit*> order = boxes();
    // The cast relies on the constructor installing this filter on the grid and the boxes only;
    // the grid has already returned above.
    const int at = order.indexOf(static_cast<QLineEdit*>(watched));
    switch (key) {
    case Qt::Key_Down:
        DBGrid1->setFocus();
        return true;
    case Qt::Key_Right:
        order[(at + 1) % order.size()]->setFocus();
        return true;
    case Qt::Key_Left:
        // Adding the size before subtracting keeps the index from going negative: from box 0 of 7,
        // (0 + 7 - 1) % 7 gives 6, the last box. Right wraps the other way, (6 + 1) % 7 giving 0.
        order[(at + order.size() - 1) % order.size()]->setFocus();
        return true;
    default:
        return false;
    }
}

}  // namespace morva::sales
