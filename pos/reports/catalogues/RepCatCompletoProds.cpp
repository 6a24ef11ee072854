/*
 * Offers the complete product catalogue either as a visual report or as a text file for scales.
 * prepareShow() decides between the two: the visual choice lets the report go on, while the text
 * choice runs the export and answers false. Both paths take their sort order from the same radio
 * buttons.
 */
#include "pos/reports/catalogues/RepCatCompletoProds.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/PrivateFiles.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/catalogues/ScaleExport.h"

namespace morva::reports {

TFrmRepCatCompletoProds::TFrmRepCatCompletoProds(core::AppContext& ctx)
    : ReportScreen(ctx, QStringLiteral("FrmRepCatCompletoProds"), QStringLiteral("Catálogo Completo de Productos")) {
    QGroupBox* order = addGroup(QStringLiteral("Orden"));
    RbId = addRadio(order, QStringLiteral("RbId"), QStringLiteral("Id"), true);
    RbNombre = addRadio(order, QStringLiteral("RbNombre"), QStringLiteral("Nombre"));
    RbFamilia = addRadio(order, QStringLiteral("RbFamilia"), QStringLiteral("Familia"));
    // A separate box, so that choosing the output does not disturb the choice of order.
    QGroupBox* kind = addGroup(QString());
    RbVisual = addRadio(kind, QStringLiteral("RbVisual"), QStringLiteral("Reporte Visual"), true);
    RbTexto = addRadio(kind, QStringLiteral("RbTexto"), QStringLiteral("Texto para básculas"));
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->hide();
    options()->addWidget(PB);
    // Held in a replaceable function, so the export can obtain its path without opening a dialog.
    chooseFile = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QStringLiteral("exportacion.txt"),
                                            QStringLiteral("TXT (*.txt)"));
    };
}

// Id is the fallback when neither of the other two buttons is ticked.
CatalogueOrder TFrmRepCatCompletoProds::order() const {
    return RbNombre->isChecked()    ? CatalogueOrder::Nombre
           : RbFamilia->isChecked() ? CatalogueOrder::Familia
                                    : CatalogueOrder::Id;
}

std::optional<ReportRequest> TFrmRepCatCompletoProds::request() {
    return catCompletoRequest(ctx_.cnn().dialect(), order());
}

bool TFrmRepCatCompletoProds::prepareShow() {
    if (RbVisual->isChecked()) return true;
    exportText();
    return false;
}

// Builds the whole text before asking for a path, so cancelling the dialog discards finished work
// and writes nothing.
void TFrmRepCatCompletoProds::exportText() {
    ScaleExport scale;
    scale.progress = [this](int done, int total) {
        PB->setMaximum(total);
        PB->setValue(done);
        // Lets the bar repaint during the build while holding back clicks and keys, so the user
        // cannot start a second export meanwhile.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    PB->setValue(0);
    PB->show();
    const QByteArray text = scale.build(ctx_.cnn(), order(), ctx_.conf().ConfIVA);
    PB->hide();
    const QString path = chooseFile();
    // An empty path means the dialog was cancelled, which is not reported as an error.
    if (path.isEmpty()) return;
    try {
        privatefiles::writeFile(path.toStdString(), text.toStdString());
    } catch (const std::filesystem::filesystem_error&) {
        ctx_.messages().show(QStringLiteral("No se pudo guardar el archivo %1").arg(path), core::MessageKind::Error);
    }
}

}  // namespace morva::reports
