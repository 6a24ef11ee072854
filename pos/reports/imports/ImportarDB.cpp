/*
 * Brings data from another database file into the system's own, either as a catalogue or as the
 * sales of a branch, depending on the radio button. The button handler tests the chosen file, asks
 * for confirmation, and reads the options from the widgets before the work starts in the
 * background. The work opens both databases for itself and reports its phases through showPhase,
 * which passes them to the window's thread. The outcome is shown once the work has ended.
 */
#include "pos/reports/imports/ImportarDB.h"

#include <QFileDialog>
#include <QFileInfo>

#include "pos/core/AppContext.h"
#include "pos/core/BackgroundWork.h"
#include "pos/core/MessageService.h"
#include "pos/reports/imports/DatabaseImport.h"
#include "pos/reports/imports/ImportTexts.h"
#include "schema/Clock.h"
#include "schema/DatabaseIni.h"
#include "schema/DatabaseOpening.h"

namespace morva::reports {

TFrmImportarDB::TFrmImportarDB(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmImportarDB"));
    // Takes the larger of the designed size and the size the layout asks for, in width and height
    // separately, so that texts are not cut off in a window that cannot be resized.
    setFixedSize(size().expandedTo(sizeHint()));
    chooseDatabase = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QStringLiteral("Morva_Lorimet.db"),
                                            QStringLiteral("Base de datos (*.db)"));
    };
    Label3->setVisible(false);
    Label4->setVisible(false);
    connect(ChkExistencias, &QCheckBox::clicked, this, &TFrmImportarDB::ChkExistenciasClick);
    connect(chkborrados, &QCheckBox::clicked, this, &TFrmImportarDB::ChkExistenciasClick);
    // toggled also reports the button that goes off. Acting only on the one going on keeps the two
    // handlers from undoing each other.
    connect(RBAct, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBActClick();
    });
    connect(RBSin, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBSinClick();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmImportarDB::BitBtn1Click);
}

void TFrmImportarDB::ChkExistenciasClick() { Label3->setVisible(ChkExistencias->isChecked()); }

void TFrmImportarDB::RBActClick() {
    chkprecios->setEnabled(true);
    ChkExistencias->setEnabled(true);
    CmbSucursal->setEnabled(false);
    Label4->setVisible(false);
}

void TFrmImportarDB::RBSinClick() {
    // The two options of the catalogue are unchecked as well as disabled, because the import reads
    // their checked state without asking whether they are enabled. chkborrados stays available, as
    // both kinds of import use it.
    chkprecios->setEnabled(false);
    chkprecios->setChecked(false);
    ChkExistencias->setEnabled(false);
    ChkExistencias->setChecked(false);
    // Hidden by hand, because clicked is not sent when the code changes a check box.
    Label3->setVisible(false);
    Label4->setVisible(true);
    CmbSucursal->setEnabled(true);
}

// Called from the working thread. The values are copied into the queued call, since the caller may
// have gone on by the time it runs.
void TFrmImportarDB::showPhase(const QString& status, int done, int total) {
    QMetaObject::invokeMethod(
        this,
        [this, status, done, total] {
            Label2->setText(status);
            // The maximum comes first because a progress bar ignores a value beyond it: going from
            // 10 of 10 to 50 of 200, the 50 would otherwise be lost.
            pb->setMaximum(total);
            pb->setValue(done);
        },
        Qt::QueuedConnection);
}

void TFrmImportarDB::BitBtn1Click() {
    const QString path = chooseDatabase();
    if (path.isEmpty()) return;
    try {
        // Opened only as a test, and closed again at once, so that an unusable file is reported
        // before the user is asked to confirm.
        core::openEmbeddedFile(path);
    } catch (const core::ConnectionError& error) {
        ctx_.messages().showWithDetail(
            QStringLiteral("No ha sido posible accesar la base de datos, por favor checa la configuración de "
                           "red, gracias"),
            QString::fromStdString(error.what()), core::MessageKind::Error);
        return;
    }
    if (!ctx_.messages().confirm(QStringLiteral("Estas seguro de actualizar la base de datos del sistema?"))) return;

    // From here to the options and the time, everything is taken on the window's thread, so the
    // work never touches a widget directly.
    const db::ConnectionSettings where = ctx_.cnn().settings();
    const bool catalogue = RBAct->isChecked();
    const CatalogueOptions options{chkprecios->isChecked(), ChkExistencias->isChecked(), chkborrados->isChecked()};
    // toInt gives 0 when the text is not a number.
    const int sucursal = CmbSucursal->currentText().toInt();
    const QDateTime now = ctx_.clock().now();
    const PhaseProgress progress = [this](const QString& status, int done, int total) {
        showPhase(status, done, total);
    };
    // The branch's file is known by its own path, however it was reached.
    const QFileInfo chosen(path);
    // The canonical path resolves links and relative parts, so a file reached through a link gets
    // the same name as when it is opened directly. It is empty when the path cannot be resolved,
    // and then the absolute path is used.
    const QString branchFile = chosen.canonicalFilePath().isEmpty() ? chosen.absoluteFilePath()
                                                                    : chosen.canonicalFilePath();
    // Stays as created when a catalogue is imported, so the message about pending marks concerns
    // branch sales only.
    BranchSales sales;
    try {
        core::runInBackground(kImportando, this, [&] {
            // Both connections are opened inside the work because they belong to the thread that
            // uses them.
            db::Database local(where);
            const std::unique_ptr<db::Database> other = core::openEmbeddedFile(path);
            if (catalogue) importCatalogue(local, *other, options, progress);
            else sales = syncBranchSales(local, *other, branchFile, sucursal, now, options.deleteMissing, progress);
        });
    } catch (const db::DbError& error) {
        // Clears the name of the phase that failed, so that the window does not seem to be still
        // working.
        Label2->setText(QString());
        ctx_.messages().showWithDetail(kNoSeImporto, error.message(), core::MessageKind::Error);
        return;
    } catch (const core::ConnectionError& error) {
        Label2->setText(QString());
        ctx_.messages().showWithDetail(
            QStringLiteral("No ha sido posible accesar la base de datos, por favor checa la configuración de "
                           "red, gracias"),
            QString::fromStdString(error.what()), core::MessageKind::Error);
        return;
    }
    if (!catalogue) ctx_.messages().show(QStringLiteral("%1 productos actualizados!").arg(sales.changed));
    // Pending marks are a warning and not a failure: the sales are already applied here, so the
    // closing messages still follow.
    if (!sales.marksPending.isEmpty())
        ctx_.messages().showWithDetail(
            QStringLiteral("No ha sido posible marcar las ventas aplicadas en la base de datos de la sucursal, se "
                           "marcarán en la siguiente sincronización sin volver a descontarse, gracias!"),
            sales.marksPending, core::MessageKind::Warning);
    Label2->setText(QStringLiteral("Importación Terminada!"));
    ctx_.messages().show(QStringLiteral("Proceso de Actualización Terminado"));
}

}  // namespace morva::reports
