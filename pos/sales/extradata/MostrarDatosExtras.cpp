/*
 * Shows a note's extra data as a grid of labels and values, pairing the current settings with the
 * note's stored row by position before the dialog opens.
 */
#include "pos/sales/extradata/MostrarDatosExtras.h"

#include <QHeaderView>

#include "pos/core/AppContext.h"
#include "pos/sales/extradata/ExtraDataDefinition.h"

namespace morva::sales {

TFrmMostrarDatosExtras::TFrmMostrarDatosExtras(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    StringGrid1->setColumnWidth(0, 10);
    StringGrid1->setColumnWidth(1, 100);
    StringGrid1->setColumnWidth(2, 350);
    StringGrid1->verticalHeader()->setDefaultSectionSize(15);
    StringGrid1->verticalHeader()->hide();
}

void TFrmMostrarDatosExtras::showFor(int nota) {
    fill(nota);
    exec();
}

void TFrmMostrarDatosExtras::fill(int nota) {
    const ExtraDataSettings settings = readExtraDataSettings(ctx_.cnn());
    const QStringList values = firstExtraDataValues(ctx_.cnn(), nota);
    // Keeps the stored count within the items that exist: 30 gives 25, and a negative count gives
    // no rows.
    const int shown = qBound(0, settings.CantidadAMostrar, kExtraDataFields);
    StringGrid1->clearContents();
    StringGrid1->setRowCount(shown);
    for (int i = 0; i < shown; ++i) {
        StringGrid1->setItem(i, 1, new QTableWidgetItem(settings.labels.value(i)));
        // value(i) gives empty text past the end, so a note without stored data still shows its
        // labels.
        StringGrid1->setItem(i, 2, new QTableWidgetItem(values.value(i)));
    }
}

}  // namespace morva::sales
