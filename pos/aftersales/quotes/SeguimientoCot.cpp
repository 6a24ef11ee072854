/*
 * Runs a window that lists quotations, shows the comments of the current one and writes changes of
 * state and comments back through followUp_. showQuotes fills quotes_ and then its grid; a change
 * of current cell leads to QCotizacionesAfterScroll, which does the same for comments_. Grid rows
 * and list entries share their index, and the handlers find an Id by row position, so sorting or
 * inserting rows in a grid alone would make them write to the wrong record. Reads and writes of
 * quotations and comments run inside storedOrShown, and a false result makes the callers empty
 * their list or leave the shown data as it was.
 */
#include "pos/aftersales/quotes/SeguimientoCot.h"

#include <QSignalBlocker>
#include <QSqlQuery>

#include "pos/aftersales/StoreErrors.h"
#include "pos/aftersales/quotes/QuoteTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Permissions.h"
#include "pos/domain/ChoiceLists.h"
#include "schema/Clock.h"
#include "schema/DbError.h"

namespace morva::aftersales {

namespace {

namespace t = quote_text;

constexpr int kStatusModule = 94;
constexpr int kEditCommentsModule = 95;
constexpr int kDeleteCommentModule = 96;
constexpr int kAddCommentModule = 97;

QTableWidgetItem* cellOf(const QString& text) { return new QTableWidgetItem(text); }

QString shownDate(const QDateTime& value) { return value.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

}  // namespace

TFrmSeguimientoCot::TFrmSeguimientoCot(core::AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), followUp_(ctx.cnn()) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmSeguimientoCot"));
    // The blank entry carries 0, the same value Button1Click passes, so choosing it lifts the
    // seller filter.
    CmbVendedores->addItem(QString(), 0);
    for (const domain::Choice& seller : domain::ChoiceLists(ctx.cnn()).salespeople())
        CmbVendedores->addItem(seller.name, seller.id);
    connect(CmbVendedores, &QComboBox::activated, this, &TFrmSeguimientoCot::CmbVendedoresClick);
    connect(Button1, &QPushButton::clicked, this, &TFrmSeguimientoCot::Button1Click);
    // QComboBox::activated fires on a user's choice and not on setCurrentIndex, so
    // QCotizacionesAfterScroll can move CmbStatus to the stored state without CmbStatusClick
    // writing it back.
    connect(CmbStatus, &QComboBox::activated, this, &TFrmSeguimientoCot::CmbStatusClick);
    connect(BtnAgregarCom, &QPushButton::clicked, this, &TFrmSeguimientoCot::BtnAgregarComClick);
    connect(TxtComentario, &QLineEdit::returnPressed, this, &TFrmSeguimientoCot::BtnAgregarComClick);
    connect(BtnBorrarCom, &QPushButton::clicked, this, &TFrmSeguimientoCot::BtnBorrarComClick);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFrmSeguimientoCot::QCotizacionesAfterScroll);
    connect(GdComentarios, &QTableWidget::itemChanged, this, &TFrmSeguimientoCot::storeEditedComment);
    showQuotes(0);
}

void TFrmSeguimientoCot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const core::Permissions permissions(ctx_);
    CmbStatus->setEnabled(permissions.Activado(kStatusModule));
    GdComentarios->setEditTriggers(permissions.Activado(kEditCommentsModule)
                                       ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
    BtnBorrarCom->setEnabled(permissions.Activado(kDeleteCommentModule));
    // Also governs Enter in TxtComentario, because BtnAgregarComClick checks whether this button
    // is enabled.
    BtnAgregarCom->setEnabled(permissions.Activado(kAddCommentModule));
}

void TFrmSeguimientoCot::showQuotes(int vendedor) {
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] { quotes_ = followUp_.quotes(vendedor); })) quotes_.clear();
    // Going through zero rows drops the old cells and the old current row, so setCurrentCell below
    // counts as a change even when row 0 was current before.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(quotes_.size());
    for (int r = 0; r < quotes_.size(); ++r) {
        const FollowedQuote& c = quotes_[r];
        const QStringList cells{c.Tipo, c.Nombre, shownDate(c.Fecha), c.NomVendedor, c.NomCliente};
        for (int col = 0; col < cells.size(); ++col) DBGrid1->setItem(r, col, cellOf(cells[col]));
    }
    if (!quotes_.isEmpty()) DBGrid1->setCurrentCell(0, 0);
    // Covers the empty list, where no cell becomes current: the id is then 0 and the comment grid
    // is emptied.
    QCotizacionesAfterScroll();
}

int TFrmSeguimientoCot::currentQuote() const {
    const int row = DBGrid1->currentRow();
    // The upper bound matters during a refill: quotes_ is already the new list while the grid
    // still has its old rows.
    return row >= 0 && row < quotes_.size() ? quotes_[row].Id : 0;
}

void TFrmSeguimientoCot::CmbVendedoresClick() { showQuotes(CmbVendedores->currentData().toInt()); }

void TFrmSeguimientoCot::Button1Click() { showQuotes(0); }

void TFrmSeguimientoCot::QCotizacionesAfterScroll() {
    const int row = DBGrid1->currentRow();
    if (row >= 0 && row < quotes_.size()) {
        // The position in kEstados is used directly as the index in CmbStatus, so both need the
        // same order: "Postergada" gives 1. A Tipo outside the list gives -1 and the box keeps its
        // previous choice.
        const int state = t::kEstados.indexOf(quotes_[row].Tipo);
        if (state >= 0) CmbStatus->setCurrentIndex(state);
    }
    // The comments of the current quotation.
    const int id = currentQuote();
    // With no current quotation the id is 0 and an empty list is used without asking the database.
    if (!storedOrShown(ctx_.messages(), t::kErrorBase,
                       [&] { comments_ = id ? followUp_.comments(id) : QList<QuoteComment>(); }))
        comments_.clear();
    // Filling the cells would emit itemChanged, and storeEditedComment would write each loaded
    // comment back. The signals stay blocked until this method returns.
    const QSignalBlocker filling(GdComentarios);
    GdComentarios->setRowCount(0);
    GdComentarios->setRowCount(comments_.size());
    for (int r = 0; r < comments_.size(); ++r) {
        const QuoteComment& c = comments_[r];
        GdComentarios->setItem(r, 0, cellOf(c.Comentario));
        QTableWidgetItem* fecha = cellOf(shownDate(c.Fecha));
        QTableWidgetItem* usuario = cellOf(c.Nomusuario);
        // Date and user are locked cell by cell, which leaves column 0 as the editable one even
        // when the grid's edit triggers are on.
        fecha->setFlags(fecha->flags() & ~Qt::ItemIsEditable);
        usuario->setFlags(usuario->flags() & ~Qt::ItemIsEditable);
        GdComentarios->setItem(r, 1, fecha);
        GdComentarios->setItem(r, 2, usuario);
    }
}

void TFrmSeguimientoCot::CmbStatusClick() {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= quotes_.size()) return;
    const QString tipo = CmbStatus->currentText();
    // The database goes first; the list and the cell follow only on success, so they keep the old
    // state after an error.
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] { followUp_.setState(quotes_[row].Id, tipo); })) return;
    quotes_[row].Tipo = tipo;
    DBGrid1->item(row, 0)->setText(tipo);
}

void TFrmSeguimientoCot::BtnAgregarComClick() {
    const int id = currentQuote();
    if (id == 0 || !BtnAgregarCom->isEnabled()) return;
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
            followUp_.addComment(id, TxtComentario->text(), ctx_.session().ConfUsuario(), ctx_.clock().now());
        }))
        return;
    // Reads the list again so that the new comment gets its stored Id, which deleting and editing
    // need. A failed add has returned before this, leaving the typed text in the box.
    QCotizacionesAfterScroll();
    TxtComentario->clear();
}

void TFrmSeguimientoCot::BtnBorrarComClick() {
    const int row = GdComentarios->currentRow();
    if (row < 0 || row >= comments_.size()) return;
    if (!ctx_.messages().confirm(t::kBorrarComentario)) return;
    // The result is not needed: the comments are read again either way, so the grid shows what is
    // stored.
    storedOrShown(ctx_.messages(), t::kErrorBase, [&] { followUp_.removeComment(comments_[row].Id); });
    QCotizacionesAfterScroll();
}

void TFrmSeguimientoCot::storeEditedComment(QTableWidgetItem* item) {
    const int row = item->row();
    // Only the comment text in column 0 is stored, and the row must have an entry in comments_ to
    // supply the Id.
    if (item->column() != 0 || row < 0 || row >= comments_.size()) return;
    const QString text = item->text();
    if (storedOrShown(ctx_.messages(), t::kErrorBase, [&] { followUp_.updateComment(comments_[row].Id, text); }))
        comments_[row].Comentario = text;
}

}  // namespace morva::aftersales
