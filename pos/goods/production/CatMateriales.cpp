/*
 * Browses and edits the catalogue of materials one record at a time. ids_ is the list of records
 * and index_ the one shown, -1 when there are none; the boxes are filled from the database by
 * showCurrent. mode_ decides what is allowed: moving, deleting and starting an edit work while
 * browsing, saving and cancelling only during an edit. index_ therefore stays put during an edit,
 * and cancelling can return to the same record.
 */
#include "pos/goods/production/CatMateriales.h"

#include <QKeyEvent>

#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/production/BuscaMateriales.h"
#include "schema/OutOfRange.h"

namespace morva::goods {
namespace {

const QString kBorrarMaterial = QStringLiteral("Estas seguro de querer eliminar este material?");

}  // namespace

TFrmCatMateriales::TFrmCatMateriales(core::AppContext& ctx) : ctx_(ctx), catalogue_(ctx.cnn()) {
    setupUi(this);
    core::acceptOnlyAmounts(DBEdit3);
    // The blank first entry carries 0, the value for no category.
    CmbCategoria->addItem(QString(), 0);
    for (const auto& [id, nombre] : catalogue_.categories()) CmbCategoria->addItem(nombre, id);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCatMateriales::nuevo);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmCatMateriales::modificar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmCatMateriales::borrar);
    connect(Aceptar, &QPushButton::clicked, this, &TFrmCatMateriales::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &TFrmCatMateriales::cancelarEdicion);
    connect(BitBtn8, &QPushButton::clicked, this, [this] { moveTo(0); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { moveTo(index_ - 1); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { moveTo(index_ + 1); });
    // With an empty list this asks for -1, which moveTo ignores.
    connect(BitBtn9, &QPushButton::clicked, this, [this] { moveTo(int(ids_.size()) - 1); });
    connect(BitBtn10, &QPushButton::clicked, this, &TFrmCatMateriales::buscar);
    ids_ = catalogue_.ids();
    index_ = ids_.isEmpty() ? -1 : 0;
    setMode(Mode::Browsing);
    showCurrent();
}

void TFrmCatMateriales::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        buscar();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmCatMateriales::setMode(Mode mode) {
    mode_ = mode;
    // Indexed by the value of Mode, so the texts must follow the order of the enum.
    static const char* const states[] = {"Normal", "Agregando", "Modificando"};
    Estado->setText(QString::fromUtf8(states[int(mode)]));
    const bool edit = editing();
    // The Id is never typed: a new material gets it from save.
    DBEdit1->setEnabled(false);
    for (QWidget* box :
         {static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(CmbCategoria), static_cast<QWidget*>(DBEdit3),
          static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(DBEdit5), static_cast<QWidget*>(DBEdit6),
          static_cast<QWidget*>(DBEdit7), static_cast<QWidget*>(DBEdit8)})
        box->setEnabled(edit);
    // Has to follow the enabling above, as a disabled box cannot take the focus.
    if (edit) DBEdit2->setFocus();
}

void TFrmCatMateriales::showCurrent() {
    std::optional<Material> m;
    // Read again each time, so the boxes show what is stored. If there is no current record, or it
    // can't be loaded, m stays empty and the boxes are blanked, the cost too, instead of showing
    // 0.00.
    if (index_ >= 0 && index_ < ids_.size()) m = catalogue_.load(ids_[index_]);
    const Material shown = m.value_or(Material{});
    DBEdit1->setText(m ? QString::number(shown.id) : QString());
    DBEdit2->setText(shown.nombre);
    // findData gives -1 for a category not in the list, and max turns that into the blank entry.
    CmbCategoria->setCurrentIndex(std::max(0, CmbCategoria->findData(shown.categoria)));
    DBEdit3->setText(m ? QString::number(shown.costo, 'f', 2) : QString());
    DBEdit4->setText(shown.codigoDeBarras);
    DBEdit5->setText(shown.codigoInterno);
    DBEdit6->setText(shown.campoExtra1);
    DBEdit7->setText(shown.campoExtra2);
    DBEdit8->setText(shown.campoExtra3);
}

Material TFrmCatMateriales::fromBoxes() const {
    Material m;
    // An Id of 0 tells save that the material is new; when modifying, the Id comes from the list
    // and not from the box.
    m.id = mode_ == Mode::Modifying && index_ >= 0 ? ids_[index_] : 0;
    m.nombre = DBEdit2->text();
    m.categoria = CmbCategoria->currentData().toLongLong();
    m.costo = core::amountOf(DBEdit3);
    m.codigoDeBarras = DBEdit4->text();
    m.codigoInterno = DBEdit5->text();
    m.campoExtra1 = DBEdit6->text();
    m.campoExtra2 = DBEdit7->text();
    m.campoExtra3 = DBEdit8->text();
    return m;
}

// index_ is left alone, so cancelling shows the earlier record again.
void TFrmCatMateriales::nuevo() {
    if (editing()) return;
    setMode(Mode::Adding);
    for (QLineEdit* box : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8}) box->clear();
    CmbCategoria->setCurrentIndex(0);
}

void TFrmCatMateriales::modificar() {
    if (editing() || index_ < 0) return;
    setMode(Mode::Modifying);
}

void TFrmCatMateriales::borrar() {
    if (editing() || index_ < 0) return;
    // Shown while the question is open; setMode below puts the normal text back whatever the
    // answer.
    Estado->setText(QStringLiteral("Borrando"));
    if (ctx_.messages().confirm(kBorrarMaterial)) {
        catalogue_.remove(ids_[index_]);
        ids_.removeAt(index_);
        // The record after the deleted one takes its place. Deleting the last of three gives
        // min(2, 1) = 1, the new last one; deleting the only one gives min(0, -1) = -1, no record.
        index_ = std::min(index_, int(ids_.size()) - 1);
    }
    setMode(Mode::Browsing);
    showCurrent();
}

void TFrmCatMateriales::aceptar() {
    if (!editing()) return;
    qint64 id = 0;
    try {
        id = catalogue_.save(fromBoxes());
    } catch (const db::OutOfRange& refused) {
        ctx_.messages().show(refused.message(), core::MessageKind::Error);
        return;  // the record stays in edit
    } catch (const db::DbError& error) {
        ctx_.messages().showWithDetail(texts::kMaterialNoGuardado, error.message(), core::MessageKind::Error);
        return;
    }
    // mode_ is still the mode of the edit here, so this has to come before setMode. A new Id goes
    // at the end of the list until the list is read again, and a modified one is already in it.
    if (mode_ == Mode::Adding) ids_.append(id);
    index_ = int(ids_.indexOf(id));
    setMode(Mode::Browsing);
    showCurrent();
}

void TFrmCatMateriales::cancelarEdicion() {
    if (!editing()) return;
    setMode(Mode::Browsing);
    showCurrent();
}

void TFrmCatMateriales::moveTo(int index) {
    if (editing() || ids_.isEmpty()) return;
    // Stepping past an end stays on it: with five records, next from 4 asks for 5 and gets 4, and
    // previous from 0 stays at 0. The empty list is turned away first because clamp needs its
    // upper bound not to be below the lower one.
    index_ = std::clamp(index, 0, int(ids_.size()) - 1);
    showCurrent();
}

void TFrmCatMateriales::showMaterial(qint64 id) {
    // The search window does not block this one, so an edit may have begun since it was opened;
    // the pick is then dropped to keep what has been typed.
    if (editing()) return;
    // The list is read again because the picked material may have been added elsewhere after this
    // screen was opened.
    ids_ = catalogue_.ids();
    const int index = int(ids_.indexOf(id));
    if (index >= 0) index_ = index;
    showCurrent();
}

void TFrmCatMateriales::buscar() {
    // The search is a child of this screen, so its callback cannot be called once the screen is
    // gone.
    auto* search = new TFrmBuscaMateriales(ctx_, this, [this](qint64 id) { showMaterial(id); });
    search->show();
}

}  // namespace morva::goods
