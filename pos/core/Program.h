#pragma once

#include <QString>
#include <memory>

#include "pos/core/ModuleRegistry.h"

namespace morva::core {

class AppContext;
class Clock;
class MessageService;
class FocusHighlight;
class TFrmLogin;
class TFrmPrincipal;

// The program from start to end: splash and start-up, the login, then the
// main window until it closes.
class Program {
public:
    Program(const QString& programFolder, MessageService& messages, const Clock& clock);
    ~Program();

    // Splash, start-up, the modules' start-up steps and the login window;
    // false when the program must end (the message has been shown).
    bool start();
    // Shows the login modally; true once a user has logged in.
    bool login();
    // Shows the main window, maximised.
    TFrmPrincipal& showMainWindow();
    // All of the above and the event loop; the exit code.
    int run();

    AppContext& context() { return *ctx_; }
    TFrmLogin* loginWindow() { return login_.get(); }
    TFrmPrincipal* mainWindow() { return main_.get(); }
    // What the modules add to the program; filled before start().
    ModuleRegistry& modules() { return modules_; }

private:
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<TFrmLogin> login_;
    ModuleRegistry modules_;
    std::unique_ptr<FocusHighlight> highlight_;
    std::unique_ptr<TFrmPrincipal> main_;
};

}  // namespace morva::core
