/*
 * Builds the journal text for a range of days and saves it to a file, in two separate steps.
 * BitBtn1Click reads the groups and leaves their lines in Memo1; BitBtn2Click opens the file
 * dialog, whose choice leads to save. What is written is the text then in Memo1, so generating has
 * to come first.
 */
#include "pos/reports/finance/ExportaVentas.h"

#include <QApplication>
#include <QFileDialog>

#include "common/PrivateFiles.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/finance/JournalExport.h"
#include "schema/Clock.h"
#include "schema/DbError.h"

namespace morva::reports {

TFrmExportaVentas::TFrmExportaVentas(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmExportaVentas"));
    const QDate today = ctx.clock().now().date();
    fecha1->setSelectedDate(today);
    fecha2->setSelectedDate(today);
    Pb->hide();
    Guardarxml = new QFileDialog(this, QString(), QString(), QStringLiteral("TXT (*.txt)"));
    Guardarxml->setAcceptMode(QFileDialog::AcceptSave);
    Guardarxml->setOption(QFileDialog::DontUseNativeDialog);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmExportaVentas::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmExportaVentas::BitBtn2Click);
    connect(Guardarxml, &QFileDialog::fileSelected, this, &TFrmExportaVentas::save);
}

void TFrmExportaVentas::BitBtn1Click() {
    Memo1->clear();
    try {
        const QList<JournalGroup> groups = readJournalGroups(ctx_.cnn(), fecha1->selectedDate(),
                                                             fecha2->selectedDate());
        // One step for each group. With no groups the range is 0 to 0, which Qt draws as a busy
        // bar.
        Pb->setRange(0, int(groups.size()));
        Pb->setValue(0);
        Pb->show();
        const QStringList lines = journalLines(groups, ctx_.conf().ConfNombreEmpresa, [this](int done) {
            Pb->setValue(done);
            // Lets the bar repaint while the lines are built in this same thread.
            QApplication::processEvents();
        });
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Outside the try, so the bar is also hidden after a database error.
    Pb->hide();
}

void TFrmExportaVentas::BitBtn2Click() {
    Guardarxml->selectFile(QStringLiteral("PolizaExterna"));
    // Returns at once; the path arrives later through fileSelected.
    Guardarxml->open();
}

void TFrmExportaVentas::save(const QString& path) {
    const QString text = Memo1->toPlainText();
    try {
        // An empty text becomes an empty list, because split would give a list with one empty
        // line.
        privatefiles::writeFile(
            path.toStdString(),
            journalFile(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'))).toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        ctx_.messages().show(QString::fromStdString(error.code().message()), core::MessageKind::Error);
    }
}

}  // namespace morva::reports
