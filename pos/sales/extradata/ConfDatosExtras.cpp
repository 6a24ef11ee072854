/*
 * Lets the user edit the labels of the extra-data items and how many of them are shown. The
 * constructor builds the label and box pairs in code, showStored fills them from the settings
 * before opening the dialog, and aceptar gathers them back into one settings object. labels_ and
 * campos run in parallel, so one index serves both.
 */
#include "pos/sales/extradata/ConfDatosExtras.h"

#include <QLabel>
#include <QLineEdit>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/sales/extradata/ExtraDataDefinition.h"
#include "schema/DbError.h"

namespace morva::sales {

TFrmConfDatosExtras::TFrmConfDatosExtras(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    constexpr int kRows = 13;  // two columns of boxes
    for (int n = 1; n <= kExtraDataFields; ++n) {
        auto* label = new QLabel(QStringLiteral("Nombre Campo %1").arg(n));
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("TxtCampo%1").arg(n));
        box->setMaxLength(255);
        const int row = (n - 1) % kRows;
        // Item 13 lands in row 12, column 0; item 14 starts again at row 0, with its label in
        // column 2 and its box in column 3. The integer division must come before the doubling.
        const int column = (n - 1) / kRows * 2;
        CamposLayout->addWidget(label, row, column);
        CamposLayout->addWidget(box, row, column + 1);
        labels_ << label;
        campos << box;
    }
    connect(SpinCantidad, &QSpinBox::valueChanged, this, &TFrmConfDatosExtras::showCount);
    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmConfDatosExtras::aceptar);
}

void TFrmConfDatosExtras::showStored() {
    const ExtraDataSettings stored = readExtraDataSettings(ctx_.cnn());
    for (int i = 0; i < kExtraDataFields; ++i) campos[i]->setText(stored.labels.value(i));
    ChkMostrarSiempre->setChecked(stored.MostrarSiempre);
    SpinCantidad->setValue(stored.CantidadAMostrar);
    // Called directly because setValue emits valueChanged only when the number differs from the
    // one already in the spin box.
    showCount(SpinCantidad->value());
    exec();
}

void TFrmConfDatosExtras::showCount(int shown) {
    for (int i = 0; i < kExtraDataFields; ++i) {
        // The first item stays visible even for a count of 0.
        const bool visible = i == 0 || i < shown;
        labels_[i]->setVisible(visible);
        campos[i]->setVisible(visible);
    }
}

void TFrmConfDatosExtras::aceptar() {
    ExtraDataSettings settings;
    settings.MostrarSiempre = ChkMostrarSiempre->isChecked();
    settings.CantidadAMostrar = SpinCantidad->value();
    // Hidden boxes are gathered too, so lowering the count does not lose their labels.
    for (QLineEdit* box : campos) settings.labels << box->text();
    try {
        storeExtraDataSettings(ctx_.cnn(), settings);
    } catch (const db::DbError& e) {
        // The items typed stay on screen to try again.
        ctx_.messages().show(e.message(), core::MessageKind::Error);
        return;
    }
    accept();
}

}  // namespace morva::sales
