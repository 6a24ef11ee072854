/*
 * Runs the program's start-up against throwaway folders and checks what it leaves behind: open
 * connections, loaded settings, files on disk, stage texts and messages. One suite repeats its
 * cases for each engine the main database can use, while the other covers cases that belong to the
 * embedded engine. Tests share the context and the recorded messages through their fixture. A test
 * that damages or replaces files after a successful start first resets the context, so that no
 * connection still holds them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>

#include "common/IniFile.h"
#include "common/PasswordHash.h"
#include "common/SecretBox.h"
#include "pos/core/CoreTexts.h"
#include "pos/core/Program.h"
#include "pos/core/Startup.h"
#include "pos/core/testing/CoreFixture.h"
#include "pos/core/tests/EmbeddedStartup.h"
#include "schema/CompanyFiles.h"
#include "tests/support/ReadOnlyFile.h"

namespace morva::core {
namespace {

using test::CoreFixture;

// Start-up over a main database on each engine.
class StartupTest : public CoreFixture {};

TEST_P(StartupTest, OpensBothDatabasesAndLoadsBothSettingsTables) {
    ctx = std::make_unique<AppContext>(home(), messages, clock);
    QStringList stages;
    ASSERT_TRUE(startUp(*ctx, [&](const QString& text) { stages << text; })) << messages.texts.join('\n').toStdString();
    // Comparing the whole list fixes the order as well as the wording: connection first, then the
    // global settings, then the local ones.
    EXPECT_EQ(stages, QStringList({"Realizando Conexión con la base de datos...",
                                   "Cargando configuraciones globales del sistema...",
                                   "Cargando configuraciones locales del sistema..."}));
    EXPECT_EQ(ctx->cnn().engine(), engine());
    // The per-machine database stays on SQLite even when the main one is on the server.
    EXPECT_EQ(ctx->cnn2().engine(), db::Engine::SQLite);
    EXPECT_FALSE(ctx->hasCnn3());
    EXPECT_EQ(ctx->conf().ConfIVA, 16);           // global row of the main database
    EXPECT_EQ(ctx->conf().ConfTamProducto, 350);  // local row of the per-machine database
    EXPECT_EQ(ctx->session().RutaSistema(), home() + "/");
    EXPECT_EQ(ctx->session().ConfUsuario(), 0);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(StartupTest, UnreadableMachineDatabaseEndsWithTheConfigurationMessage) {
    // The file exists and can be opened, but 4096 bytes of 'x' lack the SQLite header, so this is
    // the damaged case, not the missing one. The second line of the message names the file.
    writeFile(QStringLiteral("ConfiguracionEquipo.db"), QByteArray(4096, 'x'));
    EXPECT_FALSE(startContext());
    EXPECT_EQ(messages.texts,
              QStringList{texts::kConfiguracionInaccesible + '\n' +
                          texts::archivoDanado(QDir(home()).filePath(QStringLiteral("ConfiguracionEquipo.db")))});
}

TEST_P(StartupTest, UnreachableMainDatabaseEndsWithoutALoginWindow) {
    // Each engine is cut off in its own way: the embedded one loses its file, the server one is
    // pointed at a loopback port where no server is expected.
    if (engine() == db::Engine::SQLite) ASSERT_TRUE(QFile::remove(QDir(home()).filePath(kMainDatabaseFile)));
    else writeFile(QStringLiteral("BaseDeDatos.ini"), "127.0.0.1:1/morva_lorimet\nPostgreSQL\n/tmp/\n");
    // Goes through Program instead of the bare context because the login window belongs to it: a
    // null window shows that the start ended before one was made.
    Program program(home(), messages, clock);
    EXPECT_FALSE(program.start());
    EXPECT_EQ(program.loginWindow(), nullptr);
    EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible});
    // A missing main file is reported, never replaced by an empty database.
    EXPECT_FALSE(QFileInfo::exists(QDir(home()).filePath(kMainDatabaseFile)));
}

TEST_P(StartupTest, FailureCauseIsTheDetailAndGoesToTheStartLogWithoutSecrets) {
    if (engine() == db::Engine::SQLite) {
        ASSERT_TRUE(QFile::remove(QDir(home()).filePath(kMainDatabaseFile)));
    } else {
        IniFile login(QDir(home()).filePath(QStringLiteral("Instalacion.ini")).toStdString(), IniFile::Encoding::Utf8);
        // The unknown role is what makes the login fail. The password is only a recognizable
        // marker, searched for below in the cause and in the log.
        login.writeString("Servidor", "Usuario", "nadie");  // the test server trusts any password of a real role
        login.writeString("Servidor", "Password", "Clave-Que-No-Es");
    }
    EXPECT_FALSE(startContext());
    EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible});
    // An assertion, not an expectation, because first() on an empty list is invalid.
    ASSERT_EQ(messages.details.size(), 1);
    const QString cause = messages.details.first();
    EXPECT_FALSE(cause.isEmpty());
    EXPECT_FALSE(cause.contains("Clave-Que-No-Es"));
    QFile log(QDir(home()).filePath(QStringLiteral("Arranque.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // One failure gives one log line: time, message, then cause. Line breaks in the cause become
    // spaces, so an entry never spreads over several lines. The exact comparison also shows that
    // nothing else was logged.
    EXPECT_EQ(text,
              "2024-05-17 10:30:00 " + texts::kBaseInaccesible + " | " + QString(cause).replace('\n', ' ') + "\n");
    EXPECT_FALSE(text.contains("Clave-Que-No-Es"));
    EXPECT_FALSE(text.contains("aes256gcm"));
}

// Sealing a clear server password is opportunistic: a file the program may
// only read still starts it.
TEST_P(StartupTest, ReadOnlyInstallationFileWithAClearPasswordStarts) {
    if (engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "only the server engine logs in";
    const QString file = QDir(home()).filePath(QStringLiteral("Instalacion.ini"));
    ASSERT_TRUE(morva::test::setReadOnly(file, true));
    // Checks that the read-only state really takes effect; if appending still worked, the start
    // below would prove nothing.
    EXPECT_FALSE(QFile(file).open(QIODevice::Append));
    // The result is kept and the file made writable again before anything is checked, so a failed
    // start does not leave it read-only.
    const bool started = startContext();
    morva::test::setReadOnly(file, false);
    EXPECT_TRUE(started) << messages.texts.join('\n').toStdString() << messages.details.join('\n').toStdString();
    EXPECT_EQ(ctx->cnn().engine(), db::Engine::PostgreSQL);
}

TEST_P(StartupTest, ServerWithoutALoginInTheInstallationEndsWithTheDatabaseMessage) {
    if (engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "only the server engine logs in";
    ASSERT_TRUE(QFile::remove(QDir(home()).filePath(QStringLiteral("Instalacion.ini"))));
    EXPECT_FALSE(startContext());
    EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible});
    ASSERT_EQ(messages.details.size(), 1);
    // The user sees only the general database message; the detail is what mentions the login
    // setting.
    EXPECT_TRUE(messages.details.first().contains("Usuario")) << messages.details.first().toStdString();
}

// An installation made before the program made RestoreReports gets it, so
// the updater keeps its restore copies; one that cannot be made stops the
// start naming the folder.
TEST_P(StartupTest, AnInstallationWithoutItsRestoreFolderGetsIt) {
    const QString restore = QDir(home()).filePath(QStringLiteral("RestoreReports"));
    // Confirms the premise: the prepared home has no such folder, so finding it later means that
    // the start made it.
    ASSERT_FALSE(QFileInfo::exists(restore));
    ASSERT_TRUE(startContext()) << messages.texts.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(restore).isDir());
    ctx.reset();
    ASSERT_TRUE(QDir(restore).removeRecursively());
    // An ordinary file now takes the folder's name, so the folder cannot be made. The message
    // gives the reason in the program's own words, while the system's text goes to the detail.
    writeFile(QStringLiteral("RestoreReports"), "no es carpeta");
    EXPECT_FALSE(startContext());
    EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible + '\n' +
                                          texts::carpetaNoCreada(restore, texts::kArchivoConEseNombre)});
    ASSERT_EQ(messages.details.size(), 1);
    EXPECT_TRUE(messages.details.first().contains("Not a directory")) << messages.details.first().toStdString();
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the cases above depend on this
// line.
MORVA_ON_BOTH_ENGINES(StartupTest);

// The embedded engine's own cases: first start, BaseDeDatos.ini variants.
using EmbeddedStartupTest = test::EmbeddedStartup;

TEST_F(EmbeddedStartupTest, FirstStartCreatesWhatTheProgramNeeds) {
    ASSERT_TRUE(start(home())) << messages.texts.join('\n').toStdString();
    const QDir dir(home());
    for (const char* sub : {"Reportes", "XML", "CBBs", "Imagenes", "RestoreReports"})
        EXPECT_TRUE(QFileInfo(dir.filePath(sub)).isDir()) << sub;
    // The shipped templates are copied for the company to print from and edit.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Reportes/NotaMini.xml"))));
    QFile ini(dir.filePath(QStringLiteral("BaseDeDatos.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The first line is the data folder with its trailing slash, the second the engine word.
    EXPECT_EQ(QString::fromUtf8(ini.readAll()), home() + "/\nSQLite\n");
    EXPECT_EQ(ctx->cnn().settings().path, dir.filePath(QStringLiteral("Morva_Lorimet.db")));
    EXPECT_EQ(ctx->cnn2().settings().path, dir.filePath(QStringLiteral("ConfiguracionEquipo.db")));
    EXPECT_EQ(ctx->cnn().scalar(QStringLiteral("select Empresa from Tbl_app_empresas where Id = 1")).toString(),
              "Principal");
    // Both databases have a table of this name, but row 70, the one behind ConfIVA, belongs to the
    // main database and must not be seeded in the per-machine one.
    EXPECT_EQ(ctx->cnn2().scalar(QStringLiteral("select count(*) from Tbl_App_Configuracion where Id = 70")).toInt(),
              0);
    EXPECT_EQ(ctx->conf().ConfTipoCambio, 1);
    EXPECT_EQ(ctx->conf().ConfImpVenta, 1);

    // The server login is a setting of the installation, with no default.
    QFile installation(dir.filePath(QStringLiteral("Instalacion.ini")));
    ASSERT_TRUE(installation.open(QIODevice::ReadOnly));
    EXPECT_FALSE(installation.readAll().contains("Tol82Vex"));
    // A missing login is an exception rather than an empty value, so a caller cannot mistake it
    // for a real one.
    EXPECT_THROW(ctx->installation().serverLogin(), std::runtime_error);

    // The seeded administrator's password is kept only as a hash.
    const QString stored =
        ctx->cnn().scalar(QStringLiteral("select Password from tbl_app_usuarios where Id = 1")).toString();
    // The first check covers the seeded row, the second shows that no user row holds the clear
    // word.
    EXPECT_TRUE(password::isHash(stored.toStdString()));
    EXPECT_EQ(
        ctx->cnn().scalar(QStringLiteral("select count(*) from tbl_app_usuarios where Password = 'admin'")).toInt(), 0);
}

// Whatever the umask, the folder and every database and key file are the
// owner's alone.
TEST_F(EmbeddedStartupTest, FirstStartKeepsTheFolderAndItsDatabasesPrivate) {
    // A mask of 022 would leave new files at 0644 and folders at 0755, so the owner-only modes
    // found below must come from the program. The mask belongs to the whole process and is put
    // back before the first assertion can leave the test.
    const mode_t previous = ::umask(022);
    const bool started = start(home());
    ::umask(previous);
    ASSERT_TRUE(started) << messages.texts.join('\n').toStdString();
    // The connection stays open during the scan, so journal files present at that moment are
    // checked as well.
    ctx->cnn().exec(QStringLiteral("update Tbl_App_Configuracion set Valor = '8' where Id = 70"));  // journal files too
    namespace fs = std::filesystem;
    const fs::path folder = home().toStdString();
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searches inside the name instead of testing its ending, since SQLite appends to the
        // database name, as in "x.db-wal" or "x.db-journal".
        if (name.find(".db") == std::string::npos && name.find(".key") == std::string::npos &&
            name != "Instalacion.ini")
            continue;
        ++checked;
        EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
    // A lower bound, because the number of journal files can vary. It also keeps the loop from
    // passing after skipping every entry.
    EXPECT_GE(checked, 4);  // main and per-machine databases, key, settings
}

TEST_F(EmbeddedStartupTest, RegionalSettingsMustReadADecimalPoint) {
    struct Case {
        QLocale settings;
        bool reads;
    };
    // Language alone does not decide: Spanish reads a decimal point with Mexico's settings and a
    // comma with Spain's.
    for (const Case& c : {Case{QLocale::c(), true}, Case{QLocale(QLocale::Spanish, QLocale::Mexico), true},
                          Case{QLocale(QLocale::English, QLocale::UnitedStates), true},
                          Case{QLocale(QLocale::Spanish, QLocale::Spain), false},
                          Case{QLocale(QLocale::German, QLocale::Germany), false}})
        EXPECT_EQ(readsDecimalPoint(c.settings), c.reads) << c.settings.name().toStdString();
}

// Settings with a decimal comma are reported before any setting is loaded:
// Abort ends the start-up, Ignore goes on. The machine's settings are judged,
// not the locale the program sets for itself.
TEST_F(EmbeddedStartupTest, DecimalCommaIsReportedBeforeTheSettingsLoad) {
    const QLocale comma(QLocale::German, QLocale::Germany);
    QStringList stages;
    const auto track = [&](const QString& text) { stages << text; };
    ctx = std::make_unique<AppContext>(home(), messages, clock);
    // With no answer queued the start ends, as with Abort. The single recorded stage places the
    // check after the connection is announced and before the global settings load.
    EXPECT_FALSE(startUp(*ctx, track, comma));
    EXPECT_EQ(messages.texts, QStringList{texts::kConfiguracionRegional});
    EXPECT_EQ(stages, QStringList{"Realizando Conexión con la base de datos..."});

    messages.texts.clear();
    // The queued true plays the part of Ignore: the message still appears once, but the start
    // continues and loads the settings.
    messages.answers = {true};
    ctx = std::make_unique<AppContext>(home(), messages, clock);
    ASSERT_TRUE(startUp(*ctx, {}, comma));
    EXPECT_EQ(messages.texts, QStringList{texts::kConfiguracionRegional});
    EXPECT_EQ(ctx->conf().ConfIVA, 16);

    // The last part uses the real settings of the machine, so it makes sense only where those read
    // a decimal point.
    if (!readsDecimalPoint(QLocale::system())) GTEST_SKIP() << "this machine's settings read a decimal comma";
    const QLocale program;
    // Only the program's default locale gets the comma, and startUp receives no locale argument,
    // so a warning here would mean that it judged the wrong one. The default is process-wide,
    // hence EXPECT_TRUE below: a failed start still reaches the line that restores it.
    QLocale::setDefault(comma);
    messages.texts.clear();
    ctx = std::make_unique<AppContext>(home(), messages, clock);
    EXPECT_TRUE(startUp(*ctx, {}));
    QLocale::setDefault(program);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

// The database message, then the folder and the reason in Spanish; the
// system's own text is the detail.
TEST_F(EmbeddedStartupTest, AProgramFolderThatCannotBeCreatedIsNamedWithItsReason) {
    // An ordinary file serves as the parent of the first folder, so creating anything beneath it
    // must fail.
    QFile file(dir_.filePath(QStringLiteral("archivo")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString locked = dir_.filePath(QStringLiteral("cerrada"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(morva::test::setReadOnly(locked, true));
    // The superuser meets the immutable folder, anyone else its mode.
    const struct {
        QString folder;
        QString reason;
        // Any one of these is enough, as the system's wording depends on the user running the
        // test.
        QStringList systemTexts;
    } cases[] = {
        {dir_.filePath(QStringLiteral("archivo/Morva_Lorimet_5")), texts::kRutaConArchivo, {"Not a directory"}},
        {locked + QStringLiteral("/Morva_Lorimet_5"),
         texts::kSinPermiso,
         {"Operation not permitted", "Permission denied"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // Both lists are emptied for each case because each case expects exactly one message and
        // one detail.
        messages.texts.clear();
        messages.details.clear();
        EXPECT_FALSE(start(c.folder));
        EXPECT_EQ(messages.texts,
                  QStringList{texts::kBaseInaccesible + '\n' + texts::carpetaNoCreada(c.folder, c.reason)});
        ASSERT_EQ(messages.details.size(), 1);
        const QString detail = messages.details.first();
        EXPECT_TRUE(std::any_of(c.systemTexts.begin(), c.systemTexts.end(), [&](const QString& text) {
            return detail.contains(text);
        })) << detail.toStdString();
    }
    // Makes the folder writable again so that the temporary directory can be removed.
    morva::test::setReadOnly(locked, false);
}

TEST_F(EmbeddedStartupTest, LaterStartsKeepTheDatabases) {
    ASSERT_TRUE(start(home()));
    ctx->cnn().exec(QStringLiteral("update Tbl_App_Configuracion set Valor = '8' where Id = 70"));
    ASSERT_TRUE(start(home()));
    // The value 8 replaces the initial 16, so the second start read the existing database and did
    // not seed it again.
    EXPECT_EQ(ctx->conf().ConfIVA, 8);
}

TEST_F(EmbeddedStartupTest, EngineWordInAnotherCaseStartsTheEmbeddedEngineFromTwoLines) {
    ASSERT_TRUE(start(home()));
    ctx.reset();
    QFile ini(QDir(home()).filePath(QStringLiteral("BaseDeDatos.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The lower-case word does not select the server: SQLite starts, yet the session keeps the
    // word as written. The folder is likewise kept without a slash.
    ini.write((home() + "\npostgresql").toUtf8());  // no trailing slash, no third line
    ini.close();
    ASSERT_TRUE(start(home())) << messages.texts.join('\n').toStdString();
    EXPECT_EQ(ctx->cnn().engine(), db::Engine::SQLite);
    EXPECT_EQ(ctx->session().TipoConn(), "postgresql");
    EXPECT_EQ(ctx->session().RutaServerArchivos(), home());
}

TEST_F(EmbeddedStartupTest, FolderWithoutDatabaseIniIsNotAFirstStart) {
    QDir().mkpath(home());
    // One unrelated file is enough for the folder not to count as new, so the start fails and
    // writes no BaseDeDatos.ini.
    QFile other(QDir(home()).filePath(QStringLiteral("otro.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_FALSE(start(home()));
    EXPECT_EQ(messages.texts, QStringList{texts::kBaseInaccesible});
    EXPECT_FALSE(QFileInfo::exists(QDir(home()).filePath(QStringLiteral("BaseDeDatos.ini"))));
}

// Only a first start makes the per-machine database: without it, its printer
// and scale settings would silently take their defaults.
TEST_F(EmbeddedStartupTest, MissingMachineDatabaseEndsWithTheConfigurationMessage) {
    ASSERT_TRUE(start(home()));
    ctx.reset();
    const QString machine = QDir(home()).filePath(QStringLiteral("ConfiguracionEquipo.db"));
    ASSERT_TRUE(QFile::remove(machine));
    EXPECT_FALSE(start(home()));
    EXPECT_EQ(messages.texts, QStringList{texts::kConfiguracionInaccesible});
    ASSERT_EQ(messages.details.size(), 1);
    EXPECT_TRUE(messages.details.first().contains(machine)) << messages.details.first().toStdString();
    // Opening a missing file with SQLite creates it by default, so this checks that the failed
    // start left no empty database behind.
    EXPECT_FALSE(QFileInfo::exists(machine));
}

TEST_F(EmbeddedStartupTest, ADamagedDatabaseIsNamedUnderTheNetworkMessage) {
    ASSERT_TRUE(start(home()));
    ctx.reset();
    // The databases are damaged one at a time and each is restored before the next round, so every
    // failure points to a single file.
    for (const char* name : {"Morva_Lorimet.db", "ConfiguracionEquipo.db"}) {
        SCOPED_TRACE(name);
        const QString path = QDir(home()).filePath(name);
        const QString saved = path + ".bien";
        ASSERT_TRUE(QFile::copy(path, saved));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, 'x'));
        file.close();
        messages.texts.clear();
        EXPECT_FALSE(start(home()));
        // The first line of the message depends on the database at fault; the second names the
        // damaged file in both cases.
        const QString network = QString(name) == "Morva_Lorimet.db" ? texts::kBaseInaccesible
                                                                    : texts::kConfiguracionInaccesible;
        EXPECT_EQ(messages.texts, QStringList{network + "\n" + texts::archivoDanado(path)});
        ctx.reset();
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(saved, path));
    }
    messages.texts.clear();
    // A successful start on the restored files shows that the earlier failures came from the
    // damage alone.
    EXPECT_TRUE(start(home())) << messages.texts.join('\n').toStdString();
}

TEST_F(EmbeddedStartupTest, AFileThatCannotBeWrittenStopsTheStart) {
    ASSERT_TRUE(start(home()));
    ctx.reset();
    const QString machine = QDir(home()).filePath(QStringLiteral("ConfiguracionEquipo.db"));
    ASSERT_TRUE(morva::test::setReadOnly(machine, true));
    messages.texts.clear();
    // The outcome is stored first, then the context is released and the file made writable, so the
    // checks run after the cleanup.
    const bool started = start(home());
    ctx.reset();
    morva::test::setReadOnly(machine, false);
    EXPECT_FALSE(started);
    // This message stands alone, without the configuration message that a missing or damaged
    // per-machine database brings.
    EXPECT_EQ(messages.texts, QStringList{texts::noSePuedeEscribir(machine)});
}

}  // namespace
}  // namespace morva::core
