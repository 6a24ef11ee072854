/*
 * Lets the user pick the INE data and shows only the fields that suit the chosen process and
 * committee. Each choice runs a handler that shows or hides the dependent controls, and a control
 * that gets hidden is emptied, so complement() can read all of them without asking which are
 * visible. The rules compare the texts of the lists, so changing an entry's text in the form also
 * means changing it here.
 */
#include "pos/invoicing/ine/ComplementoINE.h"

namespace morva::invoicing {
namespace {

// An index of -1 means no choice and gives an empty text.
QString chosenText(const QComboBox* list) { return list->currentIndex() < 0 ? QString() : list->currentText(); }
std::string chosen(const QComboBox* list) { return chosenText(list).toStdString(); }

}  // namespace

TFrmComplementoINE::TFrmComplementoINE(core::AppContext&) {
    setupUi(this);
    // The size is taken before the optional controls are hidden, so a layout still makes room for
    // them.
    setFixedSize(sizeHint());
    // Leaves the lists without a choice, as a filled combo box may start on its first entry.
    Button1Click();
    for (QWidget* w : std::initializer_list<QWidget*>{LblContaNAcional, TxtContaNacional, LblEntidad, CmbEntidad,
                                                      LblAmbito, CmbAmbito, LblContaEstatal, TxtContaEstatal})
        w->setVisible(false);
    connect(Button1, &QPushButton::clicked, this, &TFrmComplementoINE::Button1Click);
    // `activated` comes only from a choice by the user, so the index changes made in code while
    // clearing don't start these handlers.
    connect(CmbPRoceso, &QComboBox::activated, this, &TFrmComplementoINE::CmbPRocesoChange);
    connect(CmbComite, &QComboBox::activated, this, &TFrmComplementoINE::CmbComiteChange);
}

IneComplement TFrmComplementoINE::complement() const {
    return {chosen(CmbPRoceso), chosen(CmbComite), TxtContaNacional->text().toStdString(),
            chosen(CmbEntidad), chosen(CmbAmbito), TxtContaEstatal->text().toStdString()};
}

void TFrmComplementoINE::Button1Click() {
    for (QComboBox* list : {CmbPRoceso, CmbComite, CmbEntidad, CmbAmbito}) list->setCurrentIndex(-1);
    TxtContaNacional->clear();
    TxtContaEstatal->clear();
}

void TFrmComplementoINE::showOrClear(QWidget* label, QLineEdit* box, bool visible) {
    label->setVisible(visible);
    box->setVisible(visible);
    // Without this an account typed under an earlier choice would still reach the invoice from a
    // hidden box.
    if (!visible) box->clear();
}

void TFrmComplementoINE::showOrClear(QWidget* label, QComboBox* list, bool visible) {
    label->setVisible(visible);
    list->setVisible(visible);
    if (!visible) list->setCurrentIndex(-1);
}

// Called from both handlers because the rule depends on both lists, whichever is changed last.
void TFrmComplementoINE::showNational() {
    showOrClear(LblContaNAcional, TxtContaNacional,
                chosenText(CmbPRoceso) == QStringLiteral("Ordinario") &&
                    chosenText(CmbComite) == QStringLiteral("Ejecutivo Nacional"));
}

void TFrmComplementoINE::CmbComiteChange() {
    showNational();
    const QString proceso = chosenText(CmbPRoceso), comite = chosenText(CmbComite);
    const bool campaign = proceso == QStringLiteral("Precampaña") || proceso == QStringLiteral("Campaña");
    // In the two campaign processes the state account shows for any committee; in "Ordinario" it
    // takes "Ejecutivo Estatal".
    showOrClear(LblContaEstatal, TxtContaEstatal,
                campaign || (proceso == QStringLiteral("Ordinario") && comite == QStringLiteral("Ejecutivo Estatal")));
    // The entity depends on the committee alone, which is why the process handler doesn't touch
    // it.
    showOrClear(LblEntidad, CmbEntidad,
                comite == QStringLiteral("Ejecutivo Estatal") || comite == QStringLiteral("Directivo Estatal"));
}

void TFrmComplementoINE::CmbPRocesoChange() {
    showNational();
    const QString proceso = chosenText(CmbPRoceso), comite = chosenText(CmbComite);
    // Both campaign processes show these two fields before a committee is chosen.
    if (proceso == QStringLiteral("Precampaña") || proceso == QStringLiteral("Campaña")) {
        showOrClear(LblAmbito, CmbAmbito, true);
        showOrClear(LblContaEstatal, TxtContaEstatal, true);
    } else if (proceso == QStringLiteral("Ordinario") && comite == QStringLiteral("Ejecutivo Estatal")) {
        showOrClear(LblContaEstatal, TxtContaEstatal, true);
    } else {
        showOrClear(LblAmbito, CmbAmbito, false);
        showOrClear(LblContaEstatal, TxtContaEstatal, false);
    }
}

}  // namespace morva::invoicing
