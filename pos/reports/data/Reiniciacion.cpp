/*
 * Lets the user tick the areas to keep, then backs up the database and resets the rest. boxClicked
 * carries a parent's tick to its dependents through clickBox. BitBtn1Click asks twice, collects
 * the kept names, and runs the backup and resetAreas on a separate connection in the background,
 * with progress sent back to the bar. A database error ends the run with a message that depends on
 * whether the backup had finished.
 */
#include "pos/reports/data/Reiniciacion.h"

#include <QSet>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/ReportRunner.h"
#include "pos/reports/data/ResetAreas.h"
#include "schema/Backup.h"
#include "schema/Clock.h"

namespace morva::reports {

namespace {

const QString kBackupRefused = QStringLiteral("Imposible crear archivo de respaldo, proceso detenido");

}  // namespace

TFrmReiniciacion::TFrmReiniciacion(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmReiniciacion"));
    // clicked fires for the user's clicks and not for setChecked, so boxClicked can change the
    // boxes without starting itself again.
    for (QCheckBox* box : areaBoxes()) connect(box, &QCheckBox::clicked, this, [this, box] { boxClicked(box); });
    connect(ChkSelectall, &QCheckBox::clicked, this, &TFrmReiniciacion::ChkSelectallClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmReiniciacion::BitBtn1Click);
}

void TFrmReiniciacion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ctx_.messages().show(
        QStringLiteral(
            "ATENCION!! ES ALTAMENTE RECOMENDABLE QUE ANTES DE REALIZAR ESTA ACCION RESPALDE SU BASE DE DATOS!!"),
        core::MessageKind::Warning);
}

// ChkSelectall is left out because it stands for no area. The object names of the other boxes are
// the keys that ResetAreas uses.
QList<QCheckBox*> TFrmReiniciacion::areaBoxes() const {
    QList<QCheckBox*> boxes = GroupBox1->findChildren<QCheckBox*>();
    boxes.removeOne(ChkSelectall);
    return boxes;
}

// The dependents follow their parent's new state.
void TFrmReiniciacion::boxClicked(QCheckBox* box) {
    QSet<QString> ticked;
    QSet<QString> enabled;
    for (QCheckBox* each : areaBoxes()) {
        // Qt has already changed the clicked box, so it is left out here; clickBox gets its new
        // state separately.
        if (each->isChecked() && each != box) ticked.insert(each->objectName());
        if (each->isEnabled()) enabled.insert(each->objectName());
    }
    ticked = clickBox(ticked, enabled, box->objectName(), box->isChecked());
    for (QCheckBox* each : areaBoxes()) {
        each->setChecked(ticked.contains(each->objectName()));
        each->setEnabled(enabled.contains(each->objectName()));
    }
}

// Every box follows; the parents then set their dependents.
void TFrmReiniciacion::ChkSelectallClick() {
    for (QCheckBox* box : areaBoxes()) box->setChecked(ChkSelectall->isChecked());
    // setChecked emits no clicked signal, so the dependents' rules have to be applied by these
    // calls.
    for (QCheckBox* box : areaBoxes()) boxClicked(box);
}

void TFrmReiniciacion::BitBtn1Click() {
    if (!ctx_.messages().confirm(QStringLiteral("Estas seguro de querer reiniciar los datos????"))) return;
    if (!ctx_.messages().confirm(QStringLiteral("SEGUNDA CONFIRMACION!!! ESTAS SEGURO????"))) return;

    // Widgets belong to the UI thread, so the ticks are copied into a plain set before the
    // background work starts.
    QSet<QString> kept;
    for (const QCheckBox* box : areaBoxes())
        if (box->isChecked()) kept.insert(box->objectName());
    // The copy is of the database being reset, whichever company or engine.
    const db::ConnectionSettings where = ctx_.cnn().settings();
    const QString backup = db::deletionBackupPath(ctx_.cnn(), ctx_.session().companyFilesFolder(), ctx_.clock().now());

    // The bar counts kept areas too, because resetAreas reports after each area whether or not it
    // emptied it.
    PB->setMaximum(areaCount());
    PB->setValue(0);
    bool backedUp = false;
    try {
        // The work uses local variables by reference and its DbError is caught below, so
        // runInBackground must not return before the work has ended.
        runInBackground(QStringLiteral("Reiniciando los datos, espera un momento por favor..."), this, [&] {
            // A Qt database connection may be used only in the thread that created it, so the work
            // opens its own.
            db::Database connection(where);
            db::backupDatabase(connection, backup);
            // Reached only when the copy is complete; an error in the backup skips resetAreas, so
            // nothing is deleted without it.
            backedUp = true;
            resetAreas(connection, kept, [this](int done) {
                // The queued call moves the update to the thread that owns the bar.
                QMetaObject::invokeMethod(
                    PB, [this, done] { PB->setValue(done); }, Qt::QueuedConnection);
            });
        });
    } catch (const db::DbError& error) {
        PB->setValue(0);
        // A connection that fails to open also leaves backedUp false, so it is reported as a
        // failed backup.
        if (!backedUp) ctx_.messages().showWithDetail(kBackupRefused, error.message(), core::MessageKind::Error);
        else
            ctx_.messages().showWithDetail(
                QStringLiteral("No fue posible reiniciar los datos, no se modificó ninguna información"),
                error.message(), core::MessageKind::Error);
        return;
    }
    PB->setValue(PB->maximum());
    ctx_.messages().show(QStringLiteral("Proceso Terminado!!!"));
}

}  // namespace morva::reports
