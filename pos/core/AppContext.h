#pragma once

#include <QString>
#include <memory>

#include "pos/core/LongLivedDialogs.h"
#include "pos/core/ProgramFolder.h"
#include "pos/core/Session.h"
#include "pos/core/Settings.h"
#include "schema/Database.h"
#include "schema/Installation.h"

namespace morva::core {

class Clock;
class MainWindow;
class MessageService;

// What the main window shares with every screen: the connections, the
// session (where the program and its databases are, the logged-in user) and
// the settings fields. Screens receive it; the main window owns it.
class AppContext {
public:
    AppContext(const QString& programFolder, MessageService& messages, const Clock& clock);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    MessageService& messages() const { return messages_; }
    const Clock& clock() const { return clock_; }
    const ProgramFolder& folder() const { return folder_; }
    Installation& installation() { return installation_; }
    const Installation& installation() const { return installation_; }
    LongLivedDialogs& dialogs() { return dialogs_; }

    Session& session() { return session_; }
    const Session& session() const { return session_; }

    Settings& conf() { return conf_; }
    const Settings& conf() const { return conf_; }

    // The logged-in company's database; open whenever a screen runs.
    db::Database& cnn() const;
    bool hasCnn() const { return cnn_ != nullptr; }
    // The per-machine settings database.
    db::Database& cnn2() const;
    // A company database while the login copies catalogue rows into it.
    db::Database& cnn3() const;
    bool hasCnn3() const { return cnn3_ != nullptr; }

    // The main window while one is open: screens open others through it.
    MainWindow* mainWindow() const { return mainWindow_; }
    void setMainWindow(MainWindow* window) { mainWindow_ = window; }

    // Opens `cnn` on the main database as BaseDeDatos.ini says, reading the
    // file again into the session. Throws ConnectionError.
    void openMainDatabase();
    // Opens `cnn2` on the per-machine database. Throws ConnectionError.
    void openMachineDatabase();
    // Opens a company's embedded database file, named by `BaseDeDatos`, in
    // the folder of the company files. Throws ConnectionError.
    std::unique_ptr<db::Database> openCompanyDatabase(const QString& baseDeDatos);
    // `cnn` becomes `database`: a company's, once the login has chosen it.
    void useDatabase(std::unique_ptr<db::Database> database);
    // Opens `cnn3` on a company's database for the login's copy; closes it.
    // Throws ConnectionError.
    void openCopyDatabase(const QString& baseDeDatos);
    void closeCopyDatabase();

private:
    MessageService& messages_;
    const Clock& clock_;
    ProgramFolder folder_;
    Installation installation_;
    Session session_;

    std::unique_ptr<db::Database> cnn_;
    std::unique_ptr<db::Database> cnn2_;
    std::unique_ptr<db::Database> cnn3_;

    Settings conf_;
    MainWindow* mainWindow_ = nullptr;

    LongLivedDialogs dialogs_;  // last: the dialogs go before the connections
};

}  // namespace morva::core
