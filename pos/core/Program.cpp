/*
 * Runs the program as a chain in which each step needs the one before: start() prepares the
 * context and makes the login window, login() needs that window, and showMainWindow() comes last.
 * run() drives the chain and turns the point where it stopped into the exit code.
 */
#include "pos/core/Program.h"

#include <QApplication>

#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/FocusHighlight.h"
#include "pos/core/Login.h"
#include "pos/core/Principal.h"
#include "pos/core/SplashScreen.h"
#include "pos/core/Startup.h"

namespace morva::core {

Program::Program(const QString& programFolder, MessageService& messages, const Clock& clock)
    : ctx_(std::make_unique<AppContext>(programFolder, messages, clock)),
      highlight_(std::make_unique<FocusHighlight>()) {}

Program::~Program() {
    // Windows before the context they use.
    main_.reset();
    login_.reset();
}

bool Program::start() {
    TFrmSplashScreen splash;
    splash.show();
    splash.setStatus(QString());
    QApplication::setApplicationName(texts::kTituloAplicacion);
    // A failure here leaves login_ null, which login() and run() both test for.
    if (!startUp(*ctx_, [&](const QString& text) { splash.setStatus(text); })) return false;
    for (const ModuleRegistry::StartupStep& step : modules_.startupSteps()) {
        splash.setStatus(step.status);
        step.run(*ctx_);
    }
    splash.setStatus(QStringLiteral("Creando formularios del sistema..."));
    login_ = std::make_unique<TFrmLogin>(*ctx_);
    return true;
}

bool Program::login() { return login_ && login_->exec() == QDialog::Accepted; }

TFrmPrincipal& Program::showMainWindow() {
    main_ = std::make_unique<TFrmPrincipal>(*ctx_, modules_);
    main_->showMaximized();
    return *main_;
}

int Program::run() {
    // Gives 1 when start() failed, as login_ is then still null, or when the login reports
    // fatal(); gives 0 when the login was merely not accepted.
    if (!start() || !login()) return login_ && !login_->fatal() ? 0 : 1;
    showMainWindow();
    return QApplication::exec();
}

}  // namespace morva::core
