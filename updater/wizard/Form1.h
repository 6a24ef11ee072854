#pragma once

#include <QThread>
#include <QWidget>
#include <memory>

#include "ui_Form1.h"
#include "updater/UpdateDriver.h"
#include "updater/wizard/WizardFlow.h"

namespace morva::core {
class Clock;
}

namespace morva::updater {

class QueuedUpdateUi;
class WizardMessages;

// The updater's window: welcome and release notes, machine type, close and
// back up, then the run on a worker thread with its progress, and the end
// page. Reads the main company's installed version when created (throws
// when the main database does not open).
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    TForm1(UpdateDriver::Options options, const core::Clock& clock, WizardMessages& messages,
           QWidget* parent = nullptr);
    ~TForm1() override;

    const WizardFlow& flow() const { return flow_; }

    // Shows the message the installed version calls for, if any; once the
    // window is up.
    void showStartMessage();

    void BtnSiguienteClick();
    void BtnAnteriorClick();
    void BtnCancelarClick();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage();
    void fillReleaseNotes(const QString& installedVersion);
    void startRun(bool mainMachine);
    void runReturned();
    // Ends the program: the window closes without asking again.
    void endProgram();
    std::optional<MachineType> chosenMachine() const;

    UpdateDriver::Options options_;
    const core::Clock& clock_;
    WizardMessages& messages_;
    WizardFlow flow_;
    QueuedUpdateUi* runUi_ = nullptr;
    std::unique_ptr<QThread> worker_;
    bool closingForGood_ = false;
};

}  // namespace morva::updater
