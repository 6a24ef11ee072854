#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "updater/UpdateUi.h"
#include "updater/wizard/WizardTexts.h"

namespace morva::updater {

// The wizard's pages: welcome and release notes, machine type, close and
// back up, progress, success, failure.
enum class Page { P1, P2, P3, P4, P0, P00 };

enum class MachineType { Main, Client };

// What the three buttons show.
struct ButtonStates {
    QString cancelCaption;
    bool backVisible = true;
    bool backEnabled = false;
    bool nextVisible = true;
    bool nextEnabled = false;

    bool operator==(const ButtonStates&) const = default;
};

// The wizard without its widgets: the page shown, the buttons, and the
// message or question each press gives.
class WizardFlow {
public:
    // Siguiente's answer: a message to show, or the run to start.
    struct Reply {
        QString message;
        bool startRun = false;
    };
    // What a confirmed (or unasked) Cancelar or close leads to.
    enum class Leave { Now, AfterRun, Stay };

    // The first page for the installed version of the main company;
    // `startMessage()` tells what to show before it.
    WizardFlow(const QString& installedVersion, WizardTexts texts);

    const QString& installedVersion() const { return installedVersion_; }
    Page page() const { return page_; }
    ButtonStates buttons() const;
    const QString& startMessage() const { return startMessage_; }
    const WizardTexts& texts() const { return texts_; }

    // Siguiente: `choice` is the machine type chosen on P2; `programOpen` is
    // asked on P3 only.
    Reply next(std::optional<MachineType> choice, const std::function<bool()>& programOpen);
    // Anterior: from P2 back to P1 only.
    void back();

    // Whether Cancelar or the close box asks before leaving.
    bool leavingAsks() const;
    // After the question (`confirmed` true when none was asked).
    Leave leave(bool confirmed);
    // Once leaving waits for the run: the run's questions count as No and
    // its messages are not shown.
    bool ending() const { return ending_; }

    bool runUnderWay() const { return running_; }
    void runReachedEnd(UpdateUi::EndPage page);
    // The run has returned; true when the program ends now.
    bool runReturned();

private:
    QString installedVersion_;
    WizardTexts texts_;
    Page page_ = Page::P1;
    QString startMessage_;
    bool ran_ = false;
    bool running_ = false;
    bool ending_ = false;
};

}  // namespace morva::updater
