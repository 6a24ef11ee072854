/*
 * Edits the salespeople table one record at a time, with the mode deciding which actions respond.
 * ids_ holds the Ids to browse and current_ the one on screen, 0 meaning none. moveTo is the way a
 * record reaches the boxes, and it accepts only Ids found in ids_, so the list is read again after
 * each insert, update or delete before moving. Adding and modifying leave the table untouched
 * until aceptar writes the boxes, while cancelar reloads the current record.
 */
#include "pos/sales/salespeople/CatVendedores.h"

#include <QDoubleValidator>
#include <QShortcut>
#include <QStyle>

#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/TypedNumber.h"
#include "schema/Database.h"
#include "schema/DbError.h"

namespace morva::sales {
namespace {

const QString kEliminarVendedor = QStringLiteral("Estas seguro de querer eliminar este vendedor?");

// Same order as boxes(): moveTo and aceptar pair column and box by index. Sobrecomision must stay
// last, because aceptar's loop stops one short and stores it separately as a number.
const QStringList kColumns = {QStringLiteral("Nombre"),      QStringLiteral("Direccion"),
                              QStringLiteral("TelCasa"),     QStringLiteral("TelCelular"),
                              QStringLiteral("TelAlterno1"), QStringLiteral("TelAlterno2"),
                              QStringLiteral("Correo"),      QStringLiteral("CampoExtra1"),
                              QStringLiteral("CampoExtra2"), QStringLiteral("Sobrecomision")};

}  // namespace

TFrmCatVendedores::TFrmCatVendedores(core::AppContext& ctx)
    : ctx_(ctx), rows_(ctx.cnn(), QStringLiteral("tbl_app_vendedores"), kColumns) {
    setupUi(this);
    TxtSobrecomision->setValidator(new QDoubleValidator(TxtSobrecomision));
    connect(BtnInicio, &QPushButton::clicked, this, [this] {
        // On an empty list value(0) yields 0, which moveTo shows as blank boxes.
        if (!editing()) moveTo(ids_.value(0));
    });
    connect(BtnFinal, &QPushButton::clicked, this, [this] {
        if (!editing() && !ids_.isEmpty()) moveTo(ids_.last());
    });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { step(-1); });
    connect(BtnSiguiente, &QPushButton::clicked, this, [this] { step(1); });
    connect(BtnNuevo, &QPushButton::clicked, this, &TFrmCatVendedores::nuevo);
    connect(BtnModificar, &QPushButton::clicked, this, &TFrmCatVendedores::modificar);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmCatVendedores::aceptar);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCatVendedores::cancelar);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmCatVendedores::borrar);
    connect(BtnBuscar, &QPushButton::clicked, this, [this] {
        if (!editing() && ctx_.mainWindow())
            ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaVendedores"), QStringLiteral("Buscar Vendedores"),
                                        core::PickRequest(this, 0, core::search_caller::kSalespeopleScreen));
    });
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // Limits F4 to when the focus is on this screen or one of its children. It clicks the button,
    // so the same editing check applies.
    f4->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f4, &QShortcut::activated, BtnBuscar, &QPushButton::click);

    ids_ = rows_.ids();
    moveTo(ids_.value(0));
    setMode(Mode::Browsing);
}

QList<QLineEdit*> TFrmCatVendedores::boxes() const {
    return {TxtNombre,      TxtDireccion, TxtTelCasa,     TxtTelCelular,  TxtTelAlterno1,
            TxtTelAlterno2, TxtCorreo,    TxtCampoExtra1, TxtCampoExtra2, TxtSobrecomision};
}

void TFrmCatVendedores::moveTo(qint64 id) {
    // An Id that is not in the list becomes 0, and the empty row then blanks every box.
    current_ = ids_.contains(id) ? id : 0;
    const QVariantMap row = current_ ? rows_.read(current_) : QVariantMap();
    const QList<QLineEdit*> edits = boxes();
    for (int i = 0; i < kColumns.size(); ++i) edits[i]->setText(row.value(kColumns[i]).toString());
}

void TFrmCatVendedores::step(int by) {
    if (editing()) return;
    // With three Ids, stepping forward from position 2 gives 3 and is ignored. With no current
    // record indexOf gives -1, so a step forward lands on the first one.
    const int at = int(ids_.indexOf(current_)) + by;
    if (at >= 0 && at < ids_.size()) moveTo(ids_[at]);
}

void TFrmCatVendedores::setMode(Mode mode) {
    // Set before the boxes are touched, because editing() reads it.
    mode_ = mode;
    for (QLineEdit* box : boxes()) box->setEnabled(editing());
    const QStyle::StandardPixmap picture = mode == Mode::Adding      ? QStyle::SP_FileIcon
                                           : mode == Mode::Modifying ? QStyle::SP_FileDialogDetailedView
                                           : mode == Mode::Deleting  ? QStyle::SP_TrashIcon
                                                                     : QStyle::SP_DirIcon;
    ImgModo->setPixmap(style()->standardIcon(picture).pixmap(48, 48));
}

void TFrmCatVendedores::nuevo() {
    if (editing()) return;
    setMode(Mode::Adding);
    // current_ keeps the earlier Id while the boxes are blank, so cancelar can return to that
    // record.
    for (QLineEdit* box : boxes()) box->clear();
    TxtNombre->setFocus();
}

void TFrmCatVendedores::modificar() {
    if (editing() || !current_) return;
    setMode(Mode::Modifying);
    TxtNombre->setFocus();
}

void TFrmCatVendedores::aceptar() {
    if (!editing()) return;
    QVariantMap values;
    const QList<QLineEdit*> edits = boxes();
    for (int i = 0; i < kColumns.size() - 1; ++i) values.insert(kColumns[i], edits[i]->text());
    // Text that cannot be read as a number, such as an empty box, is saved as 0.
    values.insert(QStringLiteral("Sobrecomision"), core::readNumber(TxtSobrecomision->text()).value_or(0));
    try {
        if (mode_ == Mode::Adding) current_ = rows_.insert(values);
        else rows_.update(current_, values);
    } catch (const db::DbError& e) {
        ctx_.messages().show(e.message(), core::MessageKind::Error);
        // The mode and the typed text stay as they are, so the user can correct and accept again,
        // or cancel.
        return;
    }
    // Needed before moveTo: a newly inserted Id is not yet in the old list and would be shown as
    // no record.
    ids_ = rows_.ids();
    setMode(Mode::Browsing);
    moveTo(current_);
}

void TFrmCatVendedores::cancelar() {
    if (!editing()) return;
    setMode(Mode::Browsing);
    moveTo(current_);
}

void TFrmCatVendedores::borrar() {
    if (editing() || !current_) return;
    setMode(Mode::Deleting);
    if (ctx_.messages().confirm(kEliminarVendedor)) {
        const int at = int(ids_.indexOf(current_));
        rows_.remove(current_);
        ids_ = rows_.ids();
        // Stays at the same position, or takes the new last record. Deleting 9 from 4, 7, 9 gives
        // min(2, 1) = 1 and shows 7; deleting the only record gives -1, which value() turns into 0
        // and blank boxes.
        moveTo(ids_.value(qMin(at, int(ids_.size()) - 1)));
    }
    setMode(Mode::Browsing);
}

void TFrmCatVendedores::takePick(const core::Pick& pick) {
    // A pick that arrives during an edit is ignored, since moveTo would overwrite the typed text.
    if (pick.kind == core::Pick::Kind::Salesperson && !editing()) moveTo(pick.ids.value(0).toLongLong());
}

}  // namespace morva::sales
