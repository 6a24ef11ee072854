/*
 * Drives the invoice settings dialog, where the chosen mode leads to a panel, a print designer, a
 * message or nothing. Mode and switch changes are written at once through config_, while the boxes
 * of a panel wait for BitBtn4Click. BitBtn3Click fills a panel from config_ and records it in
 * current_, which BitBtn4Click later reads to decide which boxes to save. Loads and saves run
 * inside storing(), so a database fault becomes a message and the dialog stays open.
 */
#include "pos/invoicing/settings/ConfigFactura.h"

#include <QDir>
#include <QFileDialog>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/invoicing/paper/PaperInvoice.h"
#include "pos/invoicing/settings/ConfigTexts.h"
#include "reporting/ReportError.h"
#include "reporting/ShippedTemplates.h"
#include "reporting/TemplateEditor.h"
#include "schema/DbError.h"

namespace morva::invoicing {

namespace {

QString text(const char* message) { return QString::fromUtf8(message); }

}  // namespace

// config_ and ctx_ hold references into the application context, so the context must outlive the
// dialog.
TFrmConfigFactura::TFrmConfigFactura(core::AppContext& ctx)
    : ctx_(ctx), config_(ctx.cnn(), ctx.conf(), ctx.installation().secrets()) {
    setupUi(this);
    // The paper and bridge modes are kept when stored, never offered.
    for (QWidget* hidden : std::initializer_list<QWidget*>{RBP, RBC, RBF, ChkPrueba, ChkXmlAut}) hidden->hide();
    // Lambdas capture copies of the bindings: clang 14 cannot capture a structured binding.
    for (const auto& [radio, choice] : modeButtons()) {
        const int mode = choice;
        // Checked before its own connect, so showing the stored mode does not write it back. A
        // stored mode 1, 2 or 4 checks a hidden button, which chosenMode() still finds.
        radio->setChecked(ctx_.conf().ConfTipoFactura == mode);
        connect(radio, &QRadioButton::toggled, this, [this, mode](bool on) {
            // Changing the choice also toggles the old button off; only the button that goes on
            // stores its mode.
            if (on) storing([&] { config_.chooseMode(mode); });
        });
    }
    const std::pair<QCheckBox*, int> switches[] = {
        {ChkMensajeSiempre, 177}, {Chk2015, 181}, {ChkTLS, 213}, {ChkSinCifrar, 216}};
    for (const auto& [box, setting] : switches) {
        const int id = setting;
        // Uses clicked because setChecked() does not emit it: with toggled, loadStamping() would
        // write these switches back each time it fills the panel.
        connect(box, &QCheckBox::clicked, this, [this, id](bool on) { storing([&] { config_.storeSwitch(id, on); }); });
    }
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmConfigFactura::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmConfigFactura::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrmConfigFactura::BitBtn5Click);
    connect(BitBtn9, &QPushButton::clicked, this, [this] { pick(TxtCer, QStringLiteral("Certificados (*.cer)")); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { pick(TxtKey, QStringLiteral("Llaves Privadas (*.key)")); });
    connect(BtnFormatoCB, &QPushButton::clicked, this, [this] { openDesigner(paperTemplate(2)); });
    connect(BtnFormatoRemoto, &QPushButton::clicked, this, [this] { openDesigner(QStringLiteral("CFDi")); });
    // Rb33 is read at the click, so the form opened follows the mode chosen at that moment.
    connect(BtnFormatoTim, &QPushButton::clicked, this,
            [this] { openDesigner(Rb33->isChecked() ? QStringLiteral("CFDI33") : QStringLiteral("CFDi")); });
    // pick() calls this member at each use, so a replacement assigned after construction takes
    // effect.
    chooseFile = [this](const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(this, QString(), folder, filter);
    };
    collapse();
}

std::array<std::pair<QRadioButton*, int>, 6> TFrmConfigFactura::modeButtons() const {
    return {{{RBP, 1}, {RBC, 2}, {RBI, 3}, {RBF, 4}, {RBT, 5}, {Rb33, 6}}};
}

// Returns 0 when no button is checked; panelFor() maps that to no panel.
int TFrmConfigFactura::chosenMode() const {
    for (const auto& [radio, mode] : modeButtons())
        if (radio->isChecked()) return mode;
    return 0;
}

// Hides the panels but leaves current_ as it was, so currentPanel() goes on naming the last one
// loaded.
void TFrmConfigFactura::collapse() { showPanel(ConfigPanel::None); }

// At most one panel is visible: each is compared with the same value, and None matches none of
// them.
void TFrmConfigFactura::showPanel(ConfigPanel panel) {
    PanelSerie->setVisible(panel == ConfigPanel::Serial);
    PanelRemoto->setVisible(panel == ConfigPanel::Remote);
    PanelTimbrado->setVisible(panel == ConfigPanel::Stamping);
}

// Only db::DbError is caught; other exceptions pass through. The caller gets no result back, so
// work that must report success sets a captured variable as its last step, as BitBtn4Click does
// with stored.
void TFrmConfigFactura::storing(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::DbError& e) {
        ctx_.messages().show(e.message(), core::MessageKind::Error);
    }
}

// Mode 1 has no panel and goes straight to its paper form, mode 4 only gets a message, and 0 falls
// through to None and does nothing.
void TFrmConfigFactura::BitBtn3Click() {
    const int mode = chosenMode();
    if (mode == 1) return openDesigner(paperTemplate(1));
    if (mode == 4) return ctx_.messages().show(text(texts::kNoSettingsForMode));
    const ConfigPanel panel = panelFor(mode);
    if (panel == ConfigPanel::None) return;
    storing([&] {
        if (panel == ConfigPanel::Serial) loadSerial();
        if (panel == ConfigPanel::Remote) loadRemote();
        if (panel == ConfigPanel::Stamping) loadStamping();
        // Reached only when the load has succeeded. If it throws, current_ and the visible panel
        // stay as they were, so a later save cannot take the boxes of a panel that was never
        // filled.
        current_ = panel;
        showPanel(panel);
    });
}

void TFrmConfigFactura::loadSerial() {
    const SerialSettings s = config_.serial();
    TxtSerie->setText(s.serie);
    TxtConsecutivo->setText(s.consecutivo);
    ChkConseAuto->setChecked(s.conseAuto);
}

void TFrmConfigFactura::loadRemote() {
    const RemoteSettings s = config_.remote();
    txtrfc->setText(s.rfc);
    txtcuenta->setText(s.cuenta);
    txtpass->setText(s.password);
    txtiva->setText(s.iva);
}

// All values are read into s before the first box is touched, so a database fault leaves the boxes
// unchanged. The table points into s, which must live until the loop ends.
void TFrmConfigFactura::loadStamping() {
    const StampingSettings s = config_.stamping();
    const std::pair<QLineEdit*, const QString*> boxes[] = {{TxtUsuarioTim, &s.usuario},
                                                           {TxtPassTim, &s.password},
                                                           {TxtIVAtim, &s.iva},
                                                           {TxtCer, &s.certificado},
                                                           {TxtKey, &s.llave},
                                                           {TxtClaveLlave, &s.claveLlave},
                                                           {TxtCorreo, &s.correo},
                                                           {TxtSMTPCopia, &s.copia},
                                                           {TxtSMTPServer, &s.servidor},
                                                           {TxtSMTPUser, &s.usuarioSmtp},
                                                           {TxtSMTPPAss, &s.passwordSmtp},
                                                           {TxtSMTPPuerto, &s.puerto},
                                                           {TxtMensaje, &s.mensaje},
                                                           {TxtSerieTim, &s.serie},
                                                           {TxtFolioTim, &s.folio}};
    for (const auto& [box, value] : boxes) box->setText(*value);
    // ChkPrueba and ChkXmlAut are hidden but must still be filled: typedStamping() reads them
    // back, and a save would otherwise replace rows 150 and 159 with whatever the boxes happened
    // to hold.
    const std::pair<QCheckBox*, bool> checks[] = {
        {ChkPrueba, s.prueba},      {ChkCorreoaut, s.correoAut},           {ChkXmlAut, s.xmlAut},
        {Chk2015, s.cnn2015},       {ChkMensajeSiempre, s.mensajeSiempre}, {ChkTLS, s.tls},
        {ChkSinCifrar, s.sinCifrar}};
    for (const auto& [box, on] : checks) box->setChecked(on);
}

// The four switches wired in the constructor are left at their defaults here, since saving the
// stamping settings does not write them.
StampingSettings TFrmConfigFactura::typedStamping() const {
    StampingSettings s;
    s.usuario = TxtUsuarioTim->text();
    s.password = TxtPassTim->text();
    s.iva = TxtIVAtim->text();
    s.certificado = TxtCer->text();
    s.llave = TxtKey->text();
    s.claveLlave = TxtClaveLlave->text();
    s.prueba = ChkPrueba->isChecked();
    s.correo = TxtCorreo->text();
    s.copia = TxtSMTPCopia->text();
    s.servidor = TxtSMTPServer->text();
    s.usuarioSmtp = TxtSMTPUser->text();
    s.passwordSmtp = TxtSMTPPAss->text();
    s.puerto = TxtSMTPPuerto->text();
    s.mensaje = TxtMensaje->text();
    s.correoAut = ChkCorreoaut->isChecked();
    s.xmlAut = ChkXmlAut->isChecked();
    s.serie = TxtSerieTim->text();
    s.folio = TxtFolioTim->text();
    return s;
}

// There are three outcomes: a refusal shows a warning, a database fault has already been shown by
// storing(), and success confirms and collapses. In the first two the panel stays open with the
// typed values.
void TFrmConfigFactura::BitBtn4Click() {
    if (current_ == ConfigPanel::None) return;
    std::optional<QString> refusal;
    bool stored = false;
    storing([&] {
        if (current_ == ConfigPanel::Serial)
            refusal = config_.save(SerialSettings{TxtSerie->text(), TxtConsecutivo->text(), ChkConseAuto->isChecked()});
        else if (current_ == ConfigPanel::Remote)
            refusal = config_.save(RemoteSettings{txtrfc->text(), txtcuenta->text(), txtpass->text(), txtiva->text()});
        else refusal = config_.save(typedStamping());
        // Not reached when the save throws, which is how a database fault is told apart from
        // success: both leave refusal empty.
        stored = !refusal;
    });
    if (refusal) return ctx_.messages().show(*refusal, core::MessageKind::Warning);
    if (!stored) return;
    ctx_.messages().show(text(texts::kDatosGuardados));
    collapse();
}

void TFrmConfigFactura::BitBtn5Click() { collapse(); }

// Changes only the box; the path is stored when the panel is saved. A cancelled dialog returns an
// empty string, and the previous path is then kept.
void TFrmConfigFactura::pick(QLineEdit* box, const QString& filter) {
    const QString chosen = chooseFile(QDir(ctx_.folder().path()).filePath(QStringLiteral("Certificados")), filter);
    if (!chosen.isEmpty()) box->setText(chosen);
}

void TFrmConfigFactura::openDesigner(const QString& form) {
    // The paper forms preview with their datasets, empty; the CFDI forms with none.
    report::ReportData sample;
    // The last-but-one argument is the paper mode, 1 or 2, matching the form being edited. Other
    // forms skip this and pass an empty sample.
    if (form == paperTemplate(1) || form == paperTemplate(2))
        sample = paperPrintData(ctx_.cnn(), {}, 0, ctx_.conf().ConfIVA, form == paperTemplate(1) ? 1 : 2, false);
    // The editor is both built and run inside the try, so a report fault at either point is shown
    // as a message.
    try {
        report::TemplateEditor editor(
            report::TemplateLocator(ctx_.session().RutaSistema(), report::shippedTemplatesFolder()), form, sample,
            this);
        editor.setObjectName(form);
        editor.exec();
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

}  // namespace morva::invoicing
