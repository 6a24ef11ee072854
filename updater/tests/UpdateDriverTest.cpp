/*
 * Runs the whole update against a temporary installation folder and checks what it leaves behind:
 * backups, log files, database versions, report templates and the program itself. A case sets the
 * version of one or more companies, passes a chain of stub steps with a clock, and compares the
 * result, the recorded interface and the files. The stubs note each run, so a case can tell which
 * steps were reached and which were not. Several cases depend on the fixed clock, because backup
 * and log names contain the time to the second.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include "schema/Backup.h"
#include "updater/ProgramInUse.h"
#include "updater/VersionChain.h"
#include "updater/tests/InstallFolder.h"

namespace morva::updater::test {
namespace {

using Result = UpdateDriver::Result;

// An ASSERT returns only from the function it stands in, so when the file cannot be opened the
// failure is recorded but the calling test goes on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// A file that is missing or cannot be opened reads as empty, so comparing the result with some
// content also proves that the file exists.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Steps that record their runs; the one starting at `failing` fails at its
// second operation, after a first that must be undone.
struct StubSteps {
    QStringList ran;
    // Start version of the step that is meant to fail; the others return before the guarded
    // operations.
    QString failing;

    // The steps keep a pointer to this object, so it has to outlive the run that uses them. The
    // start version is copied into each one.
    QList<UpgradeStep> chain(const QStringList& starts) {
        QList<UpgradeStep> steps;
        for (const QString& start : starts)
            steps << chainStep(start, [this, start](StepContext& context) {
                // Noted before any work, so a step that fails later is listed as well.
                ran << start;
                context.copyReport("Diario.fr3", CopyTexts::unnamedReport());
                if (start != failing) return;
                context.guard(QStringLiteral(" - Error en el proceso 1; No se pudo cambiar la configuración"), [&] {
                    // Succeeds by itself, which gives the rollback something to undo when the
                    // second operation fails.
                    context.db.exec(QStringLiteral("UPDATE tbl_app_configuracion SET Valor = 'cambiado' WHERE Id = 1"));
                });
                context.guard(QStringLiteral(" - Error en el proceso 2; No se pudo crear la tabla Tbl_Prueba"), [&] {
                    // Naming the same column twice makes either engine reject the statement.
                    context.db.exec(QStringLiteral("CREATE TABLE Tbl_Prueba (Id INTEGER, Id INTEGER)"));
                });
            });
        return steps;
    }
};

// Holds a fresh installation for each case and engine, with an interface, a clock and stub steps
// that a case may replace by its own when it runs the update more than once.
class UpdateDriverTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // PostgreSQL cases need a server that is set up outside the test. The skip comes before
        // the folder is made, and the test body does not run after it.
        if (GetParam() == db::Engine::PostgreSQL && !morva::test::TestDatabase::serverSettings())
            GTEST_SKIP() << "MORVA_TEST_PG no está definido";
        folder_ = std::make_unique<InstallFolder>(GetParam());
    }
    InstallFolder& folder() { return *folder_; }

    RecordingUi ui;
    // Stands still at 15/12/2017 14:03:09, which appears in file names as 15122017140309.
    core::FixedClock clock{december15()};
    StubSteps stubs;

private:
    std::unique_ptr<InstallFolder> folder_;
};

TEST_P(UpdateDriverTest, BacksUpBeforeTheFirstStepAndLogsWithTheClock) {
    folder().setVersion(folder().main(), "5.13.15");
    // With this mask new files are normally readable by everyone, so the owner-only check further
    // down cannot pass just because of the tester's own settings. The next line uses EXPECT and
    // not ASSERT, so that the old mask is put back even when the run fails.
    const mode_t previous = ::umask(022);
    EXPECT_EQ(folder().run(ui, clock, stubs.chain({"5.13.15"})), Result::Finished);
    ::umask(previous);
    EXPECT_EQ(stubs.ran, QStringList{"5.13.15"});
    EXPECT_TRUE(ui.lines.contains("15/12/2017 14:03:09 - Respaldando Base de Datos"));
    EXPECT_TRUE(ui.logged(" - Respaldo de Base de Datos realizado exitósamente"));
    const QString backup = folder().mainBackup("15122017140309");
    // The backup must pass the engine's own verification; its mere existence is not enough.
    EXPECT_TRUE(db::verifyBackup(GetParam(), backup));
    EXPECT_EQ(folder().logFiles(), QStringList{"ACTLOG_MorvaLorimet_5.14.1_15122017140309.txt"});
    for (const QString& file : {backup, folder().file("ACTLOG_MorvaLorimet_5.14.1_15122017140309.txt")})
        EXPECT_TRUE(ownerOnly(file)) << file.toStdString();
    EXPECT_EQ(folder().version(folder().main()), "5.14.1");
    EXPECT_EQ(ui.end, UpdateUi::EndPage::Success);
    QFile log(folder().file("ACTLOG_MorvaLorimet_5.14.1_15122017140309.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Checks the end of the raw bytes, which also fixes the Windows line ending of the log.
    EXPECT_TRUE(log.readAll().endsWith("15/12/2017 14:03:09 - ACTUALIZACIÓN FINALIZADA!!\r\n"));
}

TEST_P(UpdateDriverTest, UnknownVersionStopsAtItsCompanyAfterTheOnesBefore) {
    folder().setVersion(folder().main(), "5.13.15");
    // Norte is placed after the main company and has a version the chain does not know. The main
    // company is upgraded first and keeps its new version when the run stops.
    auto norte = folder().addCompany("Norte", "Morva_Lorimet_Norte.db", "5.15");
    EXPECT_EQ(folder().run(ui, clock, stubs.chain({"5.13.15"})), Result::Stopped);
    EXPECT_EQ(folder().version(folder().main()), "5.14.1");
    EXPECT_EQ(folder().version(*norte), "5.15");
    EXPECT_TRUE(ui.logged(" - Accesando a la base de datos de la empresa: Principal"));
    EXPECT_TRUE(ui.logged(" - Accesando a la base de datos de la empresa: Norte"));
    EXPECT_EQ(ui.messages, QStringList{"La actualización a sido detenida, no se reconoce la versión del producto!"});
    EXPECT_EQ(ui.end, UpdateUi::EndPage::Failure);
    // One log covers the run, however many companies it visits.
    EXPECT_EQ(folder().logFiles().size(), 1);
}

TEST_P(UpdateDriverTest, VersionsOutsideTheChainAreRefusedAndTheNewestIsLeftAlone) {
    // The last entry ends in a blank: versions are compared exactly, without trimming.
    for (const char* unknown : {"", "5.15", "5.9 "}) {
        RecordingUi run;
        folder().setVersion(folder().main(), unknown);
        EXPECT_EQ(folder().run(run, clock, stubs.chain({"2"})), Result::Stopped) << unknown;
        EXPECT_EQ(run.messages,
                  QStringList{"La actualización a sido detenida, no se reconoce la versión del producto!"});
    }
    RecordingUi run;
    // This version is newer than 5.14.1, where the upgrades end, and counts as a finished run with
    // nothing to do.
    folder().setVersion(folder().main(), "5.14.2");
    EXPECT_EQ(folder().run(run, clock, stubs.chain({"2"})), Result::Finished);
    EXPECT_TRUE(
        run.logged(" - La base de datos de la empresa: Principal ya se encuentra actualizada, no se realizó "
                   "movimiento alguno"));
    EXPECT_EQ(folder().version(folder().main()), "5.14.2");
    EXPECT_TRUE(stubs.ran.isEmpty());
}

TEST_P(UpdateDriverTest, AFailingStepIsUndoneAndTheNextRunResumesThere) {
    folder().writePackage("Diario.xml", "<nuevo/>");
    folder().setVersion(folder().main(), "5.13.14");
    stubs.failing = "5.13.15";
    EXPECT_EQ(folder().run(ui, clock, stubs.chain({"5.13.14", "5.13.15"})), Result::Stopped);
    // The first step was committed and moved the version on to 5.13.15. The second was rolled
    // back, so the version stays at the point where the next run must begin.
    EXPECT_EQ(folder().version(folder().main()), "5.13.15");
    EXPECT_NE(folder().main().scalar("SELECT Valor FROM tbl_app_configuracion WHERE Id = 1").toString(), "cambiado");
    EXPECT_TRUE(ui.logged(" - Error en el proceso 2; No se pudo crear la tabla Tbl_Prueba"));
    // Both steps asked for the copy, but a copy is carried out only once its step has been
    // committed.
    EXPECT_EQ(ui.countLogged(" - Reporte copiado correctamente"), 1) << "only the committed step copies";
    EXPECT_TRUE(ui.logged(" - Error! La Actualización fue detenida en el proceso ActualizarDesde5_13_15"));
    const qsizetype guard = ui.lines.indexOf(QRegularExpression(".* - Error en el proceso 2;.*"));
    ASSERT_GE(guard, 0);
    // The line after the guard must hold more than a dash once its 19 characters of time stamp are
    // cut off.
    EXPECT_FALSE(ui.lines[guard + 1].mid(19).trimmed() == "-") << "the engine's message follows the guard";

    RecordingUi again;
    StubSteps fixed;
    // A minute later, so that the second run uses other file names than the first.
    clock.set(december15().addSecs(60));
    EXPECT_EQ(folder().run(again, clock, fixed.chain({"5.13.14", "5.13.15"})), Result::Finished);
    // The step from 5.13.14 is not repeated, because the stored version is already past it.
    EXPECT_EQ(fixed.ran, QStringList{"5.13.15"});
    EXPECT_EQ(folder().version(folder().main()), "5.14.1");
}

TEST_P(UpdateDriverTest, AFailedBackupGoesOnOnlyWhenTheUserSaysYes) {
    // A refusal and a question closed without an answer both stop the run; only a clear yes lets
    // it continue.
    const struct {
        std::optional<bool> answer;
        Result result;
    } cases[] = {{false, Result::Stopped}, {std::nullopt, Result::Stopped}, {true, Result::Finished}};
    // A directory takes the place of the temporary file that the backup is written to.
    ASSERT_TRUE(QDir().mkpath(folder().mainBackup("15122017140309") + ".partial"));  // the backup cannot be written
    for (const auto& c : cases) {
        RecordingUi run;
        run.answer = c.answer;
        StubSteps steps;
        // Gives each round the same starting version, whatever the round before it did.
        folder().setVersion(folder().main(), "5.13.15");
        EXPECT_EQ(folder().run(run, clock, steps.chain({"5.13.15"})), c.result);
        EXPECT_EQ(run.questions.size(), 1);
        EXPECT_TRUE(run.logged(" - Error! La base de datos no fue respaldada correctamente "));
        EXPECT_EQ(steps.ran.size(), c.result == Result::Finished ? 1 : 0);
        EXPECT_EQ(run.logged(" - Error! La Actualización fue detenida"), c.result == Result::Stopped);
    }
}

TEST_P(UpdateDriverTest, ARunInTheSecondOfAKilledOneTakesTheNextNameAndClearsItsPartialFiles) {
    const QString taken = folder().mainBackup("15122017140309");
    // The suffix goes in front of the extension: a name ending in 140309.db becomes 140309_2.db.
    const QString second = QString(taken).insert(taken.lastIndexOf('.'), "_2");
    const QString others = folder().file("Morva_Lorimet_Norte_Respaldo15122017140309.db.partial");
    // Left by a run on the previous day, to show that the clean-up is not limited to names with
    // the current time.
    const QString killed = folder().mainBackup("14122017090000");
    const QString beingWritten = folder().file(".Ab12Cd.partial");
    // All of these must disappear: the partial file under the name this run will use, an older one
    // with its companion file, and one that still has its temporary name.
    const QStringList stale = {second + ".partial", killed + ".partial", killed + ".partial-wal", beingWritten};
    for (const QString& file : QStringList{taken, others} + stale) writeFile(file, "a medio escribir");
    folder().setVersion(folder().main(), "5.13.15");
    EXPECT_EQ(folder().run(ui, clock, stubs.chain({"5.13.15"})), Result::Finished);
    EXPECT_TRUE(ui.logged(" - Respaldo de Base de Datos realizado exitósamente"));
    EXPECT_TRUE(db::verifyBackup(GetParam(), second));
    // The finished backup name was taken, and the file that held it must not be overwritten.
    EXPECT_EQ(readFile(taken), "a medio escribir");
    EXPECT_TRUE(QFileInfo::exists(others)) << "another company's file stays";
    for (const QString& file : stale) EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
}

TEST_P(UpdateDriverTest, AStepTriedAgainAfterABusyDatabaseStartsFromWhereItBegan) {
    folder().writePackage("Diario.xml", "<nuevo/>");
    // What the user could see at the moment an attempt began.
    struct Try {
        qsizetype lines;
        std::pair<int, int> progress;
        QString status;
    };
    // Performs a complete run whose single step fails as busy for the given number of tries, and
    // returns the state at the start of each try.
    const auto run = [&](RecordingUi& shown, int busyTries) {
        QList<Try> tries;
        const UpgradeStep step = chainStep("5.13.15", [&](StepContext& context) {
            // Recorded before the step shows anything, so whatever an earlier attempt left behind
            // would appear in these values.
            tries.append({shown.lines.size(), shown.lastProgress, shown.statuses.last()});
            context.frame.announce("Actualizando Tablas...", " - Actualizando tablas");
            context.copyReport("Diario.fr3", CopyTexts::unnamedReport());
            context.guard(" - Error en el proceso 5; No se pudo modificar la tabla", [&] {
                context.db.exec("UPDATE tbl_app_configuracion SET Valor = 'paso' WHERE Id = 1");
                // The current try is already in the list. With two busy tries, sizes 1 and 2 throw
                // and size 3 goes through. The throw comes after the announcement, the copy
                // request and the update, so all three have to be taken back.
                if (tries.size() <= busyTries) throw db::DbError("database is locked", "5", true);
            });
            context.frame.advance();
        });
        folder().setVersion(folder().main(), "5.13.15");
        EXPECT_EQ(folder().run(shown, clock, {step}), Result::Finished);
        return tries;
    };
    // The run without a busy database is the model: the other one must show exactly the same lines
    // and progress.
    RecordingUi once, busy;
    run(once, 0);
    const QList<Try> tries = run(busy, 2);
    ASSERT_EQ(tries.size(), 3);
    for (const Try& attempt : tries) {
        EXPECT_EQ(attempt.lines, tries[0].lines);
        EXPECT_EQ(attempt.progress, tries[0].progress);
        // The status is again the one from before the step, not the text that the step itself
        // announced.
        EXPECT_EQ(attempt.status, "Respaldo de Base de Datos realizado exitósamente...");
    }
    EXPECT_EQ(busy.lines, once.lines);
    EXPECT_EQ(busy.lastProgress, once.lastProgress);
    EXPECT_EQ(busy.countLogged(" - Reporte copiado correctamente"), 1);
    EXPECT_EQ(readFile(folder().file("ACTLOG_MorvaLorimet_5.14.1_15122017140309.txt")).count(" - Actualizando tablas"),
              1);
}

TEST_P(UpdateDriverTest, ACompanyListThatDoesNotStartWithTheMainDatabaseEndsAtOnce) {
    // The name now differs from the main database only in letter case, which is enough for the
    // list to be rejected.
    folder().main().exec("UPDATE Tbl_app_empresas SET BaseDeDatos = 'morva_lorimet.db' WHERE Id = 1");
    EXPECT_EQ(folder().run(ui, clock, stubs.chain({"2"})), Result::CompanyListFault);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(
        ui.messages[0].startsWith("Su base de datos tiene un detalle con la tabla de Empresas, por favor "
                                  "informe a soporte@"));
    // The run ends before the first log line, so there is no log file and no closing page either.
    EXPECT_TRUE(ui.lines.isEmpty());
    EXPECT_TRUE(folder().logFiles().isEmpty());
    EXPECT_FALSE(ui.end.has_value());
}

TEST_P(UpdateDriverTest, ACompanyNameThatIsNoFolderNameIsADatabaseThatDoesNotOpen) {
    // The first row names the main database, but only the row of Id 1 keeps its templates in Reportes.
    for (const bool firstRow : {true, false}) {
        // Each round needs an installation of its own, because the first one changes the row of
        // the main company.
        InstallFolder install(GetParam());
        install.writePackage("Diario.xml", "<nuevo/>");
        // Leads out of the installation folder. The folder's own name is part of it, so that cases
        // running side by side do not share a target.
        const QString outside = "../fuera_" + QFileInfo(install.path()).fileName();
        // In the first round the main row itself carries the name and has a step waiting. In the
        // second the main company is already at 5.14.1, so the run gets as far as the added one.
        install.setVersion(install.main(), firstRow ? "5.13.15" : "5.14.1");
        if (firstRow)
            install.main().exec("UPDATE Tbl_app_empresas SET Id = 5, Empresa = :e WHERE Id = 1", {{"e", outside}});
        else install.addCompany(outside, "Morva_Lorimet_x.db", "5.13.15");
        RecordingUi run;
        StubSteps steps;
        EXPECT_EQ(install.run(run, clock, steps.chain({"5.13.15"})), Result::Stopped);
        EXPECT_TRUE(run.logged(" - Error! Accesando a la base de datos de la empresa: " + outside));
        EXPECT_EQ(run.messages,
                  QStringList{"No ha sido posible accesar la base de datos por favor contacta a soporte!"});
        EXPECT_TRUE(steps.ran.isEmpty());
        // Nothing may be created under that path.
        EXPECT_FALSE(QFileInfo::exists(QDir(install.path()).filePath(outside)));
    }
}

TEST_P(UpdateDriverTest, TemplatesGoToTheCompanyFolderKeepingAChangedCopy) {
    folder().writePackage("Diario.xml", "<nuevo/>");
    // The main company is past the step, so only Norte asks for the template.
    folder().setVersion(folder().main(), "5.14.1");
    folder().addCompany("Norte", "Morva_Lorimet_Norte.db", "5.13.15");
    ASSERT_TRUE(QDir().mkpath(folder().file("Norte/Reportes")));
    QFile own(folder().file("Norte/Reportes/Diario.xml"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<propio/>");
    // Writes the content out before the run looks at the file.
    own.close();
    EXPECT_EQ(folder().run(ui, clock, stubs.chain({"5.13.15"})), Result::Finished);
    // The new template takes the place of the changed one, which is kept beside it under a name
    // with the time of the run. The step asks for Diario.fr3, while the files that are handled end
    // in .xml.
    const struct {
        const char* file;
        const char* content;
    } expected[] = {{"Norte/Reportes/Diario.xml", "<nuevo/>"},
                    {"Norte/Reportes/Diario_Respaldo_15122017140309.xml", "<propio/>"},
                    {"RestoreReports/Diario.xml", "<nuevo/>"}};
    for (const auto& e : expected) {
        QFile file(folder().file(e.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << e.file;
        EXPECT_EQ(file.readAll(), e.content) << e.file;
    }
    // The main company did not run the step, so its folder receives nothing.
    EXPECT_FALSE(QFileInfo::exists(folder().file("Reportes/Diario.xml")));
}

TEST_P(UpdateDriverTest, EveryAppliedCompanySwapsTheProgram) {
    // Each company replaces the program once and keeps the previous one under a name with the
    // time. With a clock that stands still the two names could not be told apart by their time.
    TickingClock ticking(december15());
    folder().writePackage("Morva_Lorimet_5", "nuevo");
    folder().writePackage("libmorva_tutorial_browser.so", "navegador");
    QFile old(folder().file("Morva_Lorimet_5"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("viejo");
    old.close();
    folder().setVersion(folder().main(), "5.14.1");
    folder().addCompany("Norte", "Morva_Lorimet_Norte.db", "5.14");
    // No steps are passed: the program is replaced for each company that is brought up to date,
    // even without a step to run.
    EXPECT_EQ(folder().run(ui, ticking, {}), Result::Finished);
    const QStringList kept =
        QDir(folder().path()).entryList({"Morva_Lorimet_5_old_Respaldo*"}, QDir::Files, QDir::Name);
    // Two companies make two replaced programs; the check stops here if there are fewer, as the
    // first entry is read next.
    ASSERT_EQ(kept.size(), 2);
    QFile first(folder().file(kept[0]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // Sorted by name, the earlier time comes first and holds the program from before the run.
    EXPECT_EQ(first.readAll(), "viejo");
    QFile program(folder().file("Morva_Lorimet_5"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    EXPECT_EQ(program.readAll(), "nuevo");
    // The browser plugin goes beside it.
    QFile plugin(folder().file("libmorva_tutorial_browser.so"));
    ASSERT_TRUE(plugin.open(QIODevice::ReadOnly));
    EXPECT_EQ(plugin.readAll(), "navegador");
}

TEST_P(UpdateDriverTest, NoRunWhileTheProgramIsOpen) {
    folder().setVersion(folder().main(), "5.13.15");
    {
        // Takes the lock as the running program would. It is released at the end of this block, so
        // the next part is refused for its own reason and not for this one.
        QLockFile program(folder().file("Morva_Lorimet_5.lock"));
        ASSERT_TRUE(program.tryLock(0));
        EXPECT_EQ(folder().run(ui, clock, stubs.chain({"5.13.15"})), Result::Stopped);
        EXPECT_EQ(ui.messages, QStringList{kProgramOpenMessage});
    }
    if (GetParam() == db::Engine::PostgreSQL) {
        // A server can also be used from another computer, where a lock file in this folder tells
        // nothing. A connection that carries the program's name must therefore stop the run as
        // well.
        db::ConnectionSettings settings = folder().main().settings();
        settings.applicationName = "Morva_Lorimet_5";
        db::Database program(settings);
        RecordingUi run;
        EXPECT_EQ(folder().run(run, clock, stubs.chain({"5.13.15"})), Result::Stopped);
        EXPECT_EQ(run.messages, QStringList{kProgramOpenMessage});
    }
    EXPECT_TRUE(stubs.ran.isEmpty());
    // The refusal comes before any change: no step ran and the version is the one set at the
    // start.
    EXPECT_EQ(folder().version(folder().main()), "5.13.15");
}

// Cases written with TEST_P run only once their suite is instantiated with parameters, here the
// database engines.
MORVA_ON_BOTH_ENGINES(UpdateDriverTest);

}  // namespace
}  // namespace morva::updater::test
