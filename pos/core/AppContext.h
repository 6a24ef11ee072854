#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "pos/core/LongLivedDialogs.h"
#include "pos/core/ProgramFolder.h"
#include "pos/core/Settings.h"
#include "schema/Database.h"
#include "schema/Installation.h"

namespace morva::core {

class Clock;
class MainWindow;
class MessageService;

// What the main window shares with every screen: the connections, where the
// program and its databases are, the logged-in user and the settings fields.
// Screens receive it; the main window owns it.
class AppContext {
public:
    AppContext(const QString& programFolder, MessageService& messages, const Clock& clock);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    MessageService& messages;
    const Clock& clock;
    ProgramFolder folder;
    Installation installation;

    // BaseDeDatos.ini as last read.
    QStringList Memo2;
    QString RutaServer;
    QString TipoConn;
    QString RutaServerArchivos;

    // The logged-in company's database, the per-machine settings database,
    // and a company database while the login copies catalogue rows into it.
    std::unique_ptr<db::Database> cnn;
    std::unique_ptr<db::Database> cnn2;
    std::unique_ptr<db::Database> cnn3;

    QString RutaSistema;  // the program folder, or a company's folder under it; ends in '/'
    QString BaseSistema;
    QString RutaServerMultiEmpresa;  // sharedFolder() of the logged-in company
    bool Multiempresa = false;
    QString companyName;  // "Principal" or the chosen company

    int ConfUsuario = 0;
    QString NombreUsuario;
    QString CaptionRibbon;

    Settings conf;

    // The main window while one is open: screens open others through it.
    MainWindow* mainWindow = nullptr;

    // Opens `cnn` on the main database as BaseDeDatos.ini says, reading the
    // file again into Memo2, RutaServer, TipoConn and RutaServerArchivos.
    // Throws ConnectionError.
    void openMainDatabase();
    // Opens `cnn2` on the per-machine database. Throws ConnectionError.
    void openMachineDatabase();
    // Opens a company's embedded database file, named by `BaseDeDatos`, in
    // the folder of the company files. Throws ConnectionError.
    std::unique_ptr<db::Database> openCompanyDatabase(const QString& baseDeDatos);
    // The folder of the company files: the database folder for the embedded
    // engine, the shared files folder for the server engine.
    QString companyFilesFolder() const;
    // A company's folder of shared files (product pictures and the like),
    // ending in '/'; the main company's when `empresa` is empty.
    QString sharedFolder(const QString& empresa) const;

    // Program folder, company and paths back on the main company.
    void useMainCompany();

    LongLivedDialogs dialogs;  // last: the dialogs go before the connections
};

}  // namespace morva::core
