/*
 * Lets the user edit the mass mail accounts in a grid where each cell change is saved at once.
 * Grid row r and rows_[r] describe the same account, and the methods keep the two in step. An edit
 * reaches storeRow through itemChanged, so code that fills cells itself blocks the grid's signals
 * first, or it would save while filling. After a failed save or a deletion, showRows rebuilds both
 * from the store.
 */
#include "pos/aftersales/mail/CorreosCorreoMasivo.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "pos/aftersales/StoreErrors.h"
#include "pos/aftersales/mail/MailTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "schema/DbError.h"

namespace morva::aftersales {

namespace {

namespace t = mail_text;

// The order is that of the grid's columns and of the cell list in showRows, so all three change
// together. BitBtn1Click also loops from the first name to the last.
enum Column { ColCorreo, ColRelays, ColPrueba, ColHost, ColUsuario, ColPass, ColPuerto, ColSinCifrar };

// Stands in the grid for a password that is set. storeRow compares against it to tell a typed
// password from an untouched cell.
const QString kMask = QStringLiteral("********");

// The password is typed into a masked box.
class PasswordDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) box->setEchoMode(QLineEdit::Password);
        return editor;
    }
    // Leaves out the base call that would load the cell's text; otherwise the user would be
    // editing the asterisks and could store them as part of a password.
    void setEditorData(QWidget* editor, const QModelIndex&) const override {
        if (auto* box = qobject_cast<QLineEdit*>(editor)) box->clear();  // never the mask
    }
};

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

TFrmCorreosCorreoMasivo::TFrmCorreosCorreoMasivo(core::AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), store_(ctx.cnn(), ctx.installation().secrets()) {
    setupUi(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCorreosCorreoMasivo::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmCorreosCorreoMasivo::BitBtn3Click);
    // The grid does not take ownership of a delegate, so the grid is given as its parent to have
    // it deleted along with it.
    DBGrid1->setItemDelegateForColumn(ColPass, new PasswordDelegate(DBGrid1));
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TFrmCorreosCorreoMasivo::storeRow);
}

void TFrmCorreosCorreoMasivo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    showRows();
}

void TFrmCorreosCorreoMasivo::showRows() {
    const QSignalBlocker filling(DBGrid1);
    // If the read fails, the rows are cleared too, so that the empty grid and the list still
    // match.
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] { rows_ = store_.rows(); })) rows_.clear();
    // Dropping to zero rows first discards the old items and their contents.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(rows_.size());
    for (int r = 0; r < rows_.size(); ++r) {
        const MailboxRow& m = rows_[r];
        const QStringList cells{m.Correo,           QString::number(m.Relays),
                                boolText(m.Prueba), m.Host,
                                m.Usuario,          m.Pass.isEmpty() ? QString() : kMask,
                                m.Puerto,           boolText(m.SinCifrar)};
        for (int c = 0; c < cells.size(); ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void TFrmCorreosCorreoMasivo::BitBtn1Click() {
    // A row not yet stored has Id 0 and is always the last one, so looking at the last row is
    // enough.
    if (!rows_.isEmpty() && rows_.last().Id == 0) return;  // one new row at a time
    const QSignalBlocker adding(DBGrid1);
    rows_.append(MailboxRow{});
    const int r = static_cast<int>(rows_.size()) - 1;
    DBGrid1->setRowCount(r + 1);
    // Cells get real items here because the lines below call setText on two of them, and item()
    // gives null for a cell without one.
    for (int c = ColCorreo; c <= ColSinCifrar; ++c) DBGrid1->setItem(r, c, new QTableWidgetItem());
    DBGrid1->item(r, ColPrueba)->setText(boolText(false));
    DBGrid1->item(r, ColSinCifrar)->setText(boolText(false));
    DBGrid1->setCurrentCell(r, ColCorreo);
}

// Saves the whole row of the changed cell, not only that cell. The password goes by a separate
// path, and only if it was the cell just edited.
void TFrmCorreosCorreoMasivo::storeRow(QTableWidgetItem* item) {
    const int r = item->row();
    if (r < 0 || r >= rows_.size()) return;
    const auto cell = [&](int c) { return DBGrid1->item(r, c) ? DBGrid1->item(r, c)->text() : QString(); };
    // Works on a copy, so that rows_ changes only after the store has accepted the row.
    MailboxRow row = rows_[r];
    row.Correo = cell(ColCorreo);
    // Text that is not a whole number becomes 0: "12" gives 12, "abc" gives 0.
    row.Relays = cell(ColRelays).trimmed().toInt();
    // Only the word True counts, whatever its case or outer spaces: " true " is true, "Si" is
    // false.
    const auto isTrue = [&](int c) {
        return cell(c).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    };
    row.Prueba = isTrue(ColPrueba);
    row.SinCifrar = isTrue(ColSinCifrar);
    row.Host = cell(ColHost);
    row.Usuario = cell(ColUsuario);
    row.Puerto = cell(ColPuerto);
    const bool newPassword = item->column() == ColPass && item->text() != kMask;
    const QString typed = item->text();
    // A password typed before the address is wiped from the cell, since there is no stored row yet
    // to seal it into and it must not stay readable.
    if (row.Id == 0 && row.Correo.trimmed().isEmpty()) {  // a new row is stored once it has its address
        const QSignalBlocker clearing(DBGrid1);
        if (item->column() == ColPass) item->setText(QString());
        return;
    }
    bool noKey = false;
    if (!storedOrShown(ctx_.messages(), t::kErrorBase, [&] {
            // The row goes first because setPassword needs an Id, and a new row gets its Id only
            // from this insert.
            row.Id = store_.store(row);
            if (newPassword && !typed.isEmpty()) noKey = !store_.setPassword(row.Id, typed);
        })) {
        // Reloading puts the stored values back in place of the edit that could not be saved.
        showRows();
        return;
    }
    if (noKey) ctx_.messages().show(t::kSinLlave, core::MessageKind::Warning);
    const QSignalBlocker masking(DBGrid1);
    rows_[r] = row;
    // Replaces the typed text with the mask, or with nothing if no password was stored by this
    // edit.
    if (newPassword) {
        rows_[r].Pass = typed.isEmpty() || noKey ? QString() : kMask;
        item->setText(rows_[r].Pass);
    }
}

void TFrmCorreosCorreoMasivo::BitBtn3Click() {
    const int r = DBGrid1->currentRow();
    // currentRow is -1 when no cell is current.
    if (r < 0 || r >= rows_.size()) return;
    if (!ctx_.messages().confirm(t::kEliminarCuenta)) return;
    // A row with Id 0 was never stored, so the reload below is enough to make it disappear.
    if (rows_[r].Id != 0) storedOrShown(ctx_.messages(), t::kErrorBase, [&] { store_.remove(rows_[r].Id); });
    showRows();
}

}  // namespace morva::aftersales
