/*
 * Loads the caption row from WorkOrderStore on every show and writes all of it back on BitBtn1.
 * Position i in boxes, in OrderFields::Campo and in the numbered columns is the same field, so the
 * order set up in the constructor must hold.
 */
#include "pos/aftersales/workorders/CamposOrdenDeTrabajo.h"

#include "pos/aftersales/workorders/WorkOrderTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "schema/DbError.h"

namespace morva::aftersales {

TFrmCamposOrdenDeTrabajo::TFrmCamposOrdenDeTrabajo(core::AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), store_(ctx.cnn()) {
    setupUi(this);
    // The form must hold EditCampo1 to EditCampo13; a missing name would put a null pointer in
    // boxes.
    for (int i = 1; i <= kOrderFields; ++i) boxes << findChild<QLineEdit*>(QStringLiteral("EditCampo%1").arg(i));
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCamposOrdenDeTrabajo::BitBtn1Click);
}

void TFrmCamposOrdenDeTrabajo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        const OrderFields f = store_.fields();
        // Reached only after the read succeeded, so an error leaves the boxes as they were.
        for (int i = 0; i < kOrderFields; ++i) boxes[i]->setText(f.Campo.value(i));
        NoCampos->setValue(f.CamposAMostrar);
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(order_text::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmCamposOrdenDeTrabajo::BitBtn1Click() {
    OrderFields f;
    f.CamposAMostrar = NoCampos->value();
    for (QLineEdit* box : boxes) f.Campo << box->text();
    try {
        store_.saveFields(f);
    } catch (const db::DbError& e) {
        ctx_.messages().showWithDetail(order_text::kErrorBase, QString::fromUtf8(e.what()), core::MessageKind::Error);
        return;
    }
    ctx_.messages().show(order_text::kCamposGuardados);
}

}  // namespace morva::aftersales
