/*
 * Holds the wizard's state without widgets: next() leads from P1 through P2 and P3 to P4, and
 * runReachedEnd then picks P0 or P00. running_ is set on leaving P3 and cleared in runReturned. A
 * confirmed leave() in between sets ending_, which runReturned hands back so that the window
 * closes then.
 */
#include "updater/wizard/WizardFlow.h"

#include "updater/Versions.h"

namespace morva::updater {

WizardFlow::WizardFlow(const QString& installedVersion, WizardTexts texts)
    : installedVersion_(installedVersion), texts_(std::move(texts)) {
    if (installedVersion == kUpToDateVersion) {
        page_ = Page::P0;
    } else if (!chainOrder().contains(installedVersion)) {
        // An unknown version is no proof of an up-to-date system.
        startMessage_ = kUnknownVersionMessage;
        page_ = Page::P00;
    }
}

ButtonStates WizardFlow::buttons() const {
    const QString cancel = QStringLiteral("Cancelar");
    const QString close = QStringLiteral("Cerrar");
    switch (page_) {
    case Page::P1:
        return {cancel, true, false, true, true};
    case Page::P2:
    case Page::P3:
        return {cancel, true, true, true, true};
    case Page::P4:
        return {cancel, true, false, true, false};
    case Page::P0:
        // After a run both arrows disappear; when the wizard opens on P0 they stay visible but
        // disabled.
        if (ran_) return {close, false, false, false, false};
        return {close, true, false, true, false};
    case Page::P00:
        return {close, true, false, true, false};
    }
    return {};
}

WizardFlow::Reply WizardFlow::next(std::optional<MachineType> choice, const std::function<bool()>& programOpen) {
    switch (page_) {
    case Page::P1:
        page_ = Page::P2;
        return {};
    case Page::P2:
        if (!choice) return {kChooseMachineMessage};
        page_ = Page::P3;
        return {};
    case Page::P3:
        // A refusal keeps the wizard on P3, so the next press checks again.
        if (programOpen()) return {texts_.closeAndBackUp};
        page_ = Page::P4;
        running_ = true;
        return {{}, true};
    default:
        return {};
    }
}

void WizardFlow::back() {
    if (page_ == Page::P2) page_ = Page::P1;
}

bool WizardFlow::leavingAsks() const { return page_ != Page::P0; }

WizardFlow::Leave WizardFlow::leave(bool confirmed) {
    if (!confirmed) return Leave::Stay;
    if (!running_) return Leave::Now;
    ending_ = true;
    return Leave::AfterRun;
}

void WizardFlow::runReachedEnd(UpdateUi::EndPage page) {
    page_ = page == UpdateUi::EndPage::Success ? Page::P0 : Page::P00;
    // running_ stays set, since the run has yet to return: leaving from the end page still waits
    // for it.
    ran_ = true;
}

bool WizardFlow::runReturned() {
    running_ = false;
    return ending_;
}

}  // namespace morva::updater
