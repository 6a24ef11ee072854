/*
 * Shows carriers and then one carrier's products in the same list, and saves the chosen product as
 * a sale through a capture panel. Nivel says which of the two levels the list holds, and
 * IndiceCarriers and IndiceProductos give the id behind each row. Opening a product loads it into
 * product_; the save button hands the typed texts to sale_, whose answer decides whether to
 * refuse, ask for reference 1 again or close. Saving and cancelling both put the dialog back at
 * the carriers.
 */
#include "pos/aftersales/topups/RecargasyServicios.h"

#include <QKeyEvent>

#include "common/Decimal.h"
#include "pos/aftersales/topups/TopUpTexts.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Neighbours.h"

namespace morva::aftersales::topups {
namespace {

QString plain(double value) { return QString::fromStdString(plainText(value)); }

}  // namespace

TFrmRecargasyServicios::TFrmRecargasyServicios(core::AppContext& ctx) : ctx_(ctx), sale_(ctx.cnn()) {
    setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    core::acceptOnlyDigits(TxtRef1);
    LstProductos->installEventFilter(this);
    connect(LstProductos, &QListWidget::itemDoubleClicked, this, [this] { activateItem(); });
    connect(LstProductos, &QListWidget::itemClicked, this, [this] { hideCapture(); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { BtnGuardarClick(); });
    hideCapture();
}

void TFrmRecargasyServicios::showEvent(QShowEvent* event) {
    showCarriers();
    QDialog::showEvent(event);
}

void TFrmRecargasyServicios::showCarriers() {
    Nivel = 0;
    LstProductos->clear();
    IndiceCarriers.clear();
    for (const ListItem& carrier : sale_.carriers()) {
        LstProductos->addItem(carrier.Nombre);
        IndiceCarriers.append(carrier.IdUnico);
    }
    if (LstProductos->count() > 0) LstProductos->setCurrentRow(0);
}

void TFrmRecargasyServicios::activateItem() {
    // The row is read before the list is cleared, because clearing loses the selection and the
    // carrier's id is still needed to ask for its products.
    const int row = LstProductos->currentRow();
    if (row < 0) return;
    if (Nivel == 0) {
        Nivel = 1;
        LstProductos->clear();
        // Id 0 holds the place of the back entry, so ids stay aligned with rows: products 15 and
        // 22 give {0, 15, 22}, and row 2 opens 22.
        IndiceProductos = {0};
        LstProductos->addItem(QString::fromUtf8(texts::kBack));
        for (const ListItem& product : sale_.productsOf(IndiceCarriers.value(row))) {
            LstProductos->addItem(product.Nombre);
            IndiceProductos.append(product.IdUnico);
        }
        LstProductos->setCurrentRow(0);
    } else if (row == 0) {
        hideCapture();
        showCarriers();
    } else {
        showProduct(IndiceProductos.value(row));
    }
}

void TFrmRecargasyServicios::showProduct(int IdUnico) {
    capturePanel->show();
    product_ = sale_.product(IdUnico);
    for (QLineEdit* box : {TxtRef1, TxtRef2, TxtRef3, TxtMonto}) box->clear();
    TxtLegal->clear();
    sale_.clearEntries();
    LblConfirmar->hide();
    const std::pair<QLabel*, const char*> pictures[] = {{ImgTelcel, "TELCEL"}, {ImgMovistar, "Movistar"},
                                                        {ImgUnefon, "Iusa"},   {ImgNextel, "Nextel"},
                                                        {ImgCfe, "CFE"},       {ImgTelmex, "TELMEX"}};
    for (const auto& [picture, word] : pictures)
        picture->setVisible(product_.Nombre.startsWith(QLatin1String(word), Qt::CaseSensitive));
    LblNombre->setText(product_.Nombre);
    QLabel* captions[] = {LblRef1, LblRef2, LblRef3};
    QLineEdit* boxes[] = {TxtRef1, TxtRef2, TxtRef3};
    for (int i = 0; i < 3; ++i) {
        captions[i]->setText(product_.Referencia[i]);
        captions[i]->setVisible(!product_.Referencia[i].isEmpty());
        boxes[i]->setVisible(!product_.Referencia[i].isEmpty());
    }
    TxtMonto->setText(plain(product_.Monto));
    // A product with its own price fixes the amount: Monto 50 makes the box read-only, while Monto
    // 0 leaves it open for typing.
    TxtMonto->setReadOnly(product_.Monto != 0);
    TxtCargoExtra->setText(plain(product_.CargosExtrasClientes));
    TxtCargoExtra->setVisible(product_.CargosExtrasClientes != 0);
    LblCargo->setVisible(product_.CargosExtrasClientes != 0);
    TxtLegal->setPlainText(product_.Info1);
    for (QLineEdit* box : boxes)
        if (!box->isHidden()) {
            box->setFocus();
            break;
        }
}

void TFrmRecargasyServicios::hideCapture() { capturePanel->hide(); }

void TFrmRecargasyServicios::BtnGuardarClick() {
    // product_ keeps the last opened product after the panel is hidden, so without this test the
    // button could save it again.
    if (capturePanel->isHidden()) return;
    const SaveStep step = sale_.save(product_, {TxtRef1->text(), TxtRef2->text(), TxtRef3->text()}, TxtMonto->text(),
                                     TxtCargoExtra->text(), ctx_.session().ConfUsuario(), ctx_.conf().ConfIVA);
    // The order matches step.focus: 0 to 2 are the references and 3 is the amount.
    QLineEdit* focusBoxes[] = {TxtRef1, TxtRef2, TxtRef3, TxtMonto};
    switch (step.kind) {
    case SaveStep::Kind::Refused:
        if (step.restart) {
            TxtRef1->clear();
            LblConfirmar->hide();
        }
        ctx_.messages().show(step.message, core::MessageKind::Warning);
        focusBoxes[step.focus]->setFocus();
        return;
    case SaveStep::Kind::Confirm:
        // The box is emptied so that the reference has to be typed a second time; the next click
        // calls save again with that entry.
        TxtRef1->clear();
        LblConfirmar->show();
        TxtRef1->setFocus();
        return;
    case SaveStep::Kind::Saved:
        if (TxtCargoExtra->text().isEmpty()) TxtCargoExtra->setText(QStringLiteral("0"));
        TxtRef1->clear();
        LblConfirmar->hide();
        // The line reaches Padre before the dialog closes, and the focus goes there last, after
        // the reset. Both uses test Padre because it starts as null.
        if (Padre) {
            Padre->appendLine(step.line);
            Padre->ActualizaSuma();
        }
        accept();
        resetAfterClose();
        if (Padre) Padre->focusCodeBox();
        return;
    }
}

void TFrmRecargasyServicios::resetAfterClose() {
    hideCapture();
    showCarriers();
    sale_.clearEntries();
}

void TFrmRecargasyServicios::reject() {
    QDialog::reject();
    resetAfterClose();
}

// Escape goes back one step at a time: from an open panel to the product list, from there to the
// carriers through the back entry at row 0, and from the carriers out of the dialog.
void TFrmRecargasyServicios::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QDialog::keyPressEvent(event);
    if (Nivel == 0) {
        reject();
    } else if (!capturePanel->isHidden()) {
        hideCapture();
        LstProductos->setFocus();
    } else {
        LstProductos->setCurrentRow(0);
        activateItem();
    }
}

bool TFrmRecargasyServicios::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LstProductos && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true consumes the key, which could otherwise reach the dialog and press
            // its default button.
            activateItem();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace morva::aftersales::topups
