/*
 * Builds one ticket tab from its TicketTab description, fills it from the settings and turns it
 * back into setting edits. The constructor creates just the controls that the tab's document calls
 * for, so the optional pointers stay null elsewhere and the other methods test them first. load
 * puts the stored values into the boxes, the two toggle handlers keep dependent boxes in step, and
 * addEdits collects the result. addEdits itself stores nothing: it fills the caller's
 * SettingEdits, split into local and global rows.
 */
#include "pos/config/screen/TicketTabPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pos/config/settings/SettingsSave.h"
#include "pos/core/DeviceSettings.h"

namespace morva::config {
namespace {

using core::TicketDocument;

// The dual-printing rows of the two sale tabs: switch and printer name.
std::pair<int, int> dualIds(TicketDocument document) {
    // Any document other than Venta gets the credit pair, so call this only for a tab that has
    // ChkDual.
    return document == TicketDocument::Venta ? std::pair{102, 103} : std::pair{104, 105};
}

}  // namespace

TicketTabPanel::TicketTabPanel(const TicketTab& tab, const QStringList& printers, QWidget* parent)
    : QWidget(parent), tab_(tab) {
    auto* layout = new QVBoxLayout(this);
    BtnModificar = new QPushButton(tab.designerCaption, this);
    BtnModificar->setObjectName(QStringLiteral("BtnModificar"));
    // The template is worked out at click time, so it follows the radio button chosen then, even
    // before anything is stored. The lambda reads the member tab_ because the constructor's
    // reference may no longer be valid by then.
    connect(BtnModificar, &QPushButton::clicked, this, [this] { emit designRequested(templateFor(tab_, kind())); });
    // A tab without a document has only the designer button. Every other control stays null,
    // kind() falls through to Regular, and load and addEdits return at once.
    if (!tab.document) {
        layout->addWidget(BtnModificar);
        layout->addStretch();
        return;
    }
    const bool cashSale = tab.document == TicketDocument::Venta;
    const bool sale = cashSale || tab.document == TicketDocument::VentaCredito;

    ChkImprimir = new QCheckBox(tab.printCaption, this);
    ChkPrevisualizar = new QCheckBox(tab.previewCaption, this);
    RbMini = new QRadioButton(QStringLiteral("Impresora de Tickets (Mini Printer)"), this);
    RbRegular = new QRadioButton(QStringLiteral("Impresora Regular (Laser, Inyección, Matriz, etc)"), this);
    CmbImpresora = new QComboBox(this);
    CmbImpresora->addItems(printers);
    CmbCopias = new QComboBox(this);
    CmbCopias->addItems({"1", "2", "3", "4", "5"});
    // The group makes the kinds exclusive, so checking one clears the others. RbTexto joins it
    // further down, where the cash sale creates it.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(RbMini);
    kinds->addButton(RbRegular);

    layout->addWidget(ChkImprimir);
    layout->addWidget(ChkPrevisualizar);
    layout->addWidget(RbMini);
    layout->addWidget(RbRegular);
    if (cashSale) {
        RbTexto = new QRadioButton(QStringLiteral("Impresora de Sólo Texto"), this);
        kinds->addButton(RbTexto);
        EdtPuerto = new QLineEdit(this);
        auto* row = new QHBoxLayout;
        row->addWidget(RbTexto);
        row->addWidget(new QLabel(QStringLiteral("Puerto:"), this));
        row->addWidget(EdtPuerto);
        layout->addLayout(row);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Impresora"), CmbImpresora);
    form->addRow(QStringLiteral("Copias"), CmbCopias);
    layout->addLayout(form);
    if (sale) {
        ChkDual = new QCheckBox(QStringLiteral("Usar Impresión Dual"), this);
        EdtDualNombre = new QLineEdit(this);
        layout->addWidget(ChkDual);
        layout->addWidget(new QLabel(QStringLiteral("1ra. opción Impresora de tickets"), this));
        layout->addWidget(new QLabel(QStringLiteral("2da. Opción Impresora Laser de nombre:"), this));
        layout->addWidget(EdtDualNombre);
        connect(ChkDual, &QCheckBox::toggled, this, &TicketTabPanel::dualToggled);
    }
    if (cashSale || tab.document == TicketDocument::Cotizacion) {
        auto* group = new QGroupBox(
            cashSale ? QStringLiteral("Mensajes Ticket de Venta") : QStringLiteral("Mensajes Cotización"), this);
        auto* lines = new QVBoxLayout(group);
        // The order here is the order on screen, not numeric. mensajeIds and mensajes must stay
        // parallel, because load and addEdits pair them by index: for the cash sale the second
        // line belongs to row 37.
        mensajeIds = cashSale ? QList<int>{17, 37, 36} : QList<int>{38, 40};
        for (int i = 0; i < mensajeIds.size(); ++i) {
            auto* line = new QLineEdit(group);
            line->setObjectName(QStringLiteral("EdtMensaje%1").arg(mensajeIds[i]));
            lines->addWidget(line);
            mensajes << line;
        }
        layout->addWidget(group);
    }
    layout->addWidget(BtnModificar);
    layout->addStretch();
    // Connected last, once every control that printToggled touches exists.
    connect(ChkImprimir, &QCheckBox::toggled, this, &TicketTabPanel::printToggled);
}

// Needs a tab with a document, since the controls are used without null tests. RbTexto and
// EdtPuerto are not in the list and stay enabled when printing is off.
void TicketTabPanel::printToggled(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{RbMini, RbRegular, CmbImpresora, CmbCopias, BtnModificar, ChkPrevisualizar})
        w->setEnabled(on);
    for (QLineEdit* line : mensajes) line->setEnabled(on);
    if (!on && !tab_.previewKeptOnClear) ChkPrevisualizar->setChecked(false);
}

// Switching dual printing on selects the mini printer at that moment; the other kinds are not
// locked and can still be picked afterwards.
void TicketTabPanel::dualToggled(bool on) {
    EdtDualNombre->setEnabled(on);
    if (on) RbMini->setChecked(true);
}

PrinterKind TicketTabPanel::kind() const {
    if (RbMini && RbMini->isChecked()) return PrinterKind::Mini;
    if (RbTexto && RbTexto->isChecked()) return PrinterKind::TextOnly;
    return PrinterKind::Regular;
}

// The order matters: the printer kind is set before the dual switch, which may replace it with
// Mini, and the print switch before the preview box, which it may clear.
void TicketTabPanel::load(const core::Settings& conf) {
    if (!tab_.document) return;
    const devices::PrintSettings stored = core::printSettingsOf(conf, *tab_.document);
    // TextOnly needs RbTexto, which exists for the cash sale only, so kindOf must not return it
    // for another tab.
    switch (kindOf(tab_, stored.kind)) {
    case PrinterKind::Mini:
        RbMini->setChecked(true);
        break;
    case PrinterKind::Regular:
        RbRegular->setChecked(true);
        break;
    case PrinterKind::TextOnly:
        RbTexto->setChecked(true);
        break;
    }
    // A stored printer missing from the list gives index -1, an empty selection, which addEdits
    // recognises.
    CmbImpresora->setCurrentIndex(CmbImpresora->findText(stored.printer));
    const ModeBoxes boxes = modeBoxes(stored.mode);
    ChkImprimir->setChecked(boxes.print);
    // Called directly because toggled is emitted only on a change: a new, unchecked box loaded
    // with printing off would otherwise leave the dependent controls enabled.
    printToggled(boxes.print);
    // Set after printToggled, which would undo both the tick and the enabled state.
    ChkPrevisualizar->setChecked(boxes.preview);
    ChkPrevisualizar->setEnabled(boxes.previewEnabled);
    // Copies 1 to 5 map to indexes 0 to 4, so 3 copies selects index 2. Any other number leaves
    // the box without a selection.
    CmbCopias->setCurrentIndex(stored.copies >= 1 && stored.copies <= 5 ? stored.copies - 1 : -1);
    if (ChkDual) {
        const bool venta = tab_.document == core::TicketDocument::Venta;
        ChkDual->setChecked((venta ? conf.Conf2daopcion : conf.Conf2daopcioncredito) == 1);
        // Covers the case where the tick did not change and no signal came, so that the name box
        // still gets its enabled state.
        dualToggled(ChkDual->isChecked());
        EdtDualNombre->setText(venta ? conf.Conf2daopcionnombre : conf.Conf2daopcionnombrecredito);
    }
    for (int i = 0; i < mensajes.size(); ++i)
        mensajes[i]->setText(settingText(conf, mensajeIds[i], core::SettingScope::Global));
    if (EdtPuerto) EdtPuerto->setText(conf.ConfPuertoImpresora);
}

void TicketTabPanel::addEdits(const core::Settings& conf, SettingEdits& edits) const {
    if (!tab_.document) return;
    edits.local.insert(tab_.kindId, kindValue(tab_, kind()));
    edits.local.insert(tab_.printerId, CmbImpresora->currentIndex() < 0
                                           ? core::printSettingsOf(conf, *tab_.document).printer
                                           : CmbImpresora->currentText());
    // The index is passed on as it is, including -1 when no number of copies is selected.
    edits.local.insert(tab_.copiesId, copiesValue(CmbCopias->currentIndex()));
    edits.local.insert(tab_.modeId, modeValue(ChkImprimir->isChecked(), ChkPrevisualizar->isChecked()));
    if (ChkDual) {
        const auto [dual, name] = dualIds(*tab_.document);
        edits.local.insert(dual, ChkDual->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        edits.local.insert(name, EdtDualNombre->text());
    }
    for (int i = 0; i < mensajes.size(); ++i) edits.global.insert(mensajeIds[i], mensajes[i]->text());
    // Row 35 holds the port that load takes from ConfPuertoImpresora; like the messages it goes to
    // the global rows, while the printer choices are local.
    if (EdtPuerto) edits.global.insert(35, EdtPuerto->text());
}

}  // namespace morva::config
