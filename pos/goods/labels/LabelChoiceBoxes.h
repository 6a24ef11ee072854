#pragma once

#include <QRadioButton>
#include <initializer_list>

#include "pos/goods/labels/LabelSheet.h"

namespace morva::goods {

// "Código a Imprimir" and "Precio a Imprimir" as a form's boxes set them;
// both label screens have the same boxes.
template <class Form>
LabelChoice labelChoiceOf(const Form& form) {
    LabelChoice choice;
    if (form.RBCodigoDeBarras->isChecked()) choice.code = LabelCode::Barcode;
    if (form.RBCodigoProveedor->isChecked()) choice.code = LabelCode::SupplierCode;
    const std::initializer_list<const QRadioButton*> levels = {form.RBPrecio1, form.RBPrecio2, form.RBPrecio3,
                                                               form.RBPrecio4, form.RbPrecio5};
    choice.priceLevel = 0;  // "NINGUNO"
    int level = 1;
    for (const auto* box : levels) {
        if (box->isChecked()) choice.priceLevel = level;
        ++level;
    }
    choice.withoutTaxes = form.ChkIva->isChecked();
    return choice;
}

}  // namespace morva::goods
