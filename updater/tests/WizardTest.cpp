/*
 * Drives the real window with mouse clicks over a temporary install folder, on each engine.
 * openWizard sets the installed version and gives the driver a single step, which a test may
 * replace with its own; walkToP3 then clicks up to the page where the run starts. The run works on
 * another thread, so tests wait for a page or a caption instead of reading it right after the
 * click. Messages and questions go to a recorder whose answers are queued beforehand.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTest>
#include <QTimer>

#include "schema/ProgramFolderPath.h"
#include "updater/VersionChain.h"
#include "updater/tests/InstallFolder.h"
#include "updater/wizard/Form1.h"
#include "updater/wizard/WizardMessages.h"

namespace morva::updater::test {
namespace {

// Keeps the texts shown in order; answers questions from a queue (No once it
// is empty).
class RecordedWizardMessages : public WizardMessages {
public:
    void show(const QString& text) override { texts << text; }
    bool confirm(const QString& text) override {
        texts << text;
        // takeFirst must not be called on an empty list, hence the check.
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList texts;
    QList<bool> answers;
};

class WizardTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        if (GetParam() == db::Engine::PostgreSQL && !morva::test::TestDatabase::serverSettings())
            GTEST_SKIP() << "MORVA_TEST_PG no está definido";
        // Reached only when the case is not skipped; folder() is valid from here on.
        folder_ = std::make_unique<InstallFolder>(GetParam());
    }
    // The version is written before the form is built, since the first page depends on it. The
    // only step is the one from 5.13.15, so tests that go through a run start at that version. The
    // last option is left empty, so no alignment with a new database takes place.
    std::unique_ptr<TForm1> openWizard(
        const QString& version, std::function<void(StepContext&)> step = [](StepContext&) {}) {
        folder().setVersion(folder().main(), version);
        UpdateDriver::Options options{
            folder().path(), folder().file("Archivos"), {chainStep("5.13.15", std::move(step))}, {}};
        auto form = std::make_unique<TForm1>(options, clock, messages);
        form->show();
        form->showStartMessage();
        return form;
    }
    // P1 to P3 as the main machine.
    static void walkToP3(TForm1& form) {
        QTest::mouseClick(form.BtnSiguiente, Qt::LeftButton);
        form.RbServer->setChecked(true);
        QTest::mouseClick(form.BtnSiguiente, Qt::LeftButton);
        ASSERT_EQ(form.Paginas->currentWidget(), form.P3);
    }
    InstallFolder& folder() { return *folder_; }
    // qWaitFor handles events while it polls, which lets the worker's calls reach the window. A
    // plain sleep would block them.
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }

    std::unique_ptr<InstallFolder> folder_;
    // The fixed time makes the name of the backup known in advance, which the tests that block the
    // backup rely on.
    core::FixedClock clock{december15()};
    RecordedWizardMessages messages;
};

TEST_P(WizardTest, TheInstalledVersionPicksTheFirstPageAndFillsTheNotes) {
    for (const char* unknown : {"", "5.15", "5.13 "}) {
        // The recorder is shared by all the forms of a test, so texts from the form before must go
        // first.
        messages.texts.clear();
        auto form = openWizard(unknown);
        EXPECT_EQ(messages.texts,
                  QStringList{"La actualización a sido detenida, no se reconoce la versión del producto!"});
        EXPECT_EQ(form->Paginas->currentWidget(), form->P00) << unknown;
        EXPECT_FALSE(form->BtnSiguiente->isEnabled());
        EXPECT_EQ(form->BtnCancelar->text(), "Cerrar");
    }
    messages.texts.clear();
    // 5.14.2 opens the up-to-date page, yet the text shown there names 5.14.1.
    auto upToDate = openWizard("5.14.2");
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(upToDate->Paginas->currentWidget(), upToDate->P0);
    EXPECT_TRUE(
        upToDate->LblNotaActualizado->text().startsWith("Su sistema esta actualizado a la versión 5.14.1, por "
                                                        "favor si tiene alguna duda, comuníquese a soporte@"));
    EXPECT_FALSE(upToDate->BtnSiguiente->isEnabled());
    QTest::mouseClick(upToDate->BtnCancelar, Qt::LeftButton);
    EXPECT_FALSE(upToDate->isVisible()) << "Cerrar ends the program at once";

    auto form = openWizard("2");
    EXPECT_EQ(form->Paginas->currentWidget(), form->P1);
    EXPECT_EQ(form->windowTitle(), "Actualizador Morva Lorimet 5.14.1");
    EXPECT_EQ(form->size(), QSize(891, 504));
    ASSERT_EQ(form->Grid->columnCount(), 4);
    EXPECT_EQ(form->Grid->rowCount(), 372);  // the titles are the header
    EXPECT_EQ(form->Grid->horizontalHeaderItem(3)->text(), "Detalle");
    EXPECT_EQ(form->Grid->columnWidth(3), 790);
    // The trailing space belongs to the data, and it explains the two spaces before the dash in
    // the text form below.
    EXPECT_EQ(form->Grid->item(1, 2)->text(), "Credito Vencido ");
    EXPECT_EQ(form->Grid->item(1, 0)->text(), "");
    EXPECT_EQ(form->Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // One line for the titles and 372 for the rows make 373.
    EXPECT_EQ(form->Memo2->toPlainText().split('\n').size(), 373);
    EXPECT_TRUE(form->Memo2->toPlainText().contains("\nFunción - Credito Vencido  - Al momento"));
    // isHidden tells the state of the memo itself, whether or not the page around it is showing.
    EXPECT_TRUE(form->Memo2->isHidden());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_FALSE(form->Memo2->isHidden());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(form->Memo2->isHidden());
    EXPECT_EQ(form->Button1->text(), "Ver en Texto");
}

TEST_P(WizardTest, AnOpenProgramKeepsTheWizardOnItsCloseAndBackUpPage) {
    auto form = openWizard("5.13.15");
    walkToP3(*form);
    {
        // The block releases the lock at its end, so on PostgreSQL the second click is stopped by
        // the open connection alone.
        QLockFile running(folder().file(core::kProgramLockFile));
        ASSERT_TRUE(running.tryLock(0));
        QTest::mouseClick(form->BtnSiguiente, Qt::LeftButton);
    }
    if (GetParam() == db::Engine::PostgreSQL) {
        db::ConnectionSettings settings = folder().main().settings();
        // The program is also recognised by the application name of its connection to the server,
        // which `elsewhere` holds open during the click.
        settings.applicationName = "Morva_Lorimet_5";
        db::Database elsewhere(settings);
        QTest::mouseClick(form->BtnSiguiente, Qt::LeftButton);
    }
    EXPECT_EQ(form->Paginas->currentWidget(), form->P3);
    // Builds a list with as many copies of the P3 note as messages were shown, so each refusal
    // must repeat that same text. The count is checked apart, since two empty lists would also be
    // equal.
    const QStringList shown(messages.texts.size(), form->LblNotaRespaldo->text());
    EXPECT_EQ(messages.texts, shown);
    EXPECT_EQ(messages.texts.size(), GetParam() == db::Engine::PostgreSQL ? 2 : 1);
    EXPECT_TRUE(form->LblNotaRespaldo->text().contains("copie y pegue la carpeta " +
                                                       QDir::toNativeSeparators(folder().path()) + " en un medio"));
}

TEST_P(WizardTest, TheRunGoesOnAWorkerWhileTheWindowAnswers) {
    auto form = openWizard("5.13.15");
    walkToP3(*form);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // An interval of 0 fires each time the event loop is free, so ticks grow only while the
    // window's thread keeps handling events.
    timer.start(0);
    QTest::mouseClick(form->BtnSiguiente, Qt::LeftButton);
    EXPECT_EQ(form->Paginas->currentWidget(), form->P4) << "the click returns before the run ends";
    EXPECT_FALSE(form->BtnSiguiente->isEnabled());
    EXPECT_FALSE(form->BtnAnterior->isEnabled());
    ASSERT_TRUE(waitFor([&] { return form->Paginas->currentWidget() == form->P0; }));
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(form->Memo1->toPlainText().endsWith(" - ACTUALIZACIÓN FINALIZADA!!"));
    EXPECT_EQ(form->lblstatus->text(), "ACTUALIZACIÓN FINALIZADA!!");
    EXPECT_EQ(form->BtnCancelar->text(), "Cerrar");
    EXPECT_FALSE(form->BtnSiguiente->isVisible());
    EXPECT_EQ(folder().version(folder().main()), "5.14.1");
    EXPECT_TRUE(messages.texts.isEmpty());
    QTest::mouseClick(form->BtnCancelar, Qt::LeftButton);
    // Closing after a run is not immediate, unlike on the up-to-date page, so the test has to wait
    // for it.
    EXPECT_TRUE(waitFor([&] { return !form->isVisible(); })) << "once the worker has let its connections go";
    EXPECT_TRUE(messages.texts.isEmpty()) << "Cerrar after a run asks nothing";
}

// The step announces its text on both tries and fails only on the first. The second try must
// succeed, and the repeated line must appear once both in the window and in the saved log.
TEST_P(WizardTest, TheEventLogShowsAStepTriedAgainOnce) {
    int tries = 0;
    auto form = openWizard("5.13.15", [&](StepContext& context) {
        context.frame.announce("Actualizando Tablas...", " - Actualizando tablas");
        if (++tries == 1) throw db::DbError("database is locked", "5", true);
    });
    walkToP3(*form);
    QTest::mouseClick(form->BtnSiguiente, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return form->Paginas->currentWidget() == form->P0; }));
    EXPECT_EQ(tries, 2);
    QFile log(folder().file(folder().logFiles().value(0)));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The memo separates lines with a bare newline and has none at the end, so the saved text is
    // brought to the same form before comparing.
    const QString saved = QString::fromUtf8(log.readAll()).replace("\r\n", "\n");
    EXPECT_EQ(form->Memo1->toPlainText() + "\n", saved);
    EXPECT_EQ(saved.count(" - Actualizando tablas"), 1);
}

TEST_P(WizardTest, TheRunWaitsForTheAnswerGivenOnTheWindow) {
    const QString question =
        "No fue posible respaldar la base de datos automáticamente, si ya realizó usted un "
        "respaldo, puede continuar con el proceso de actualización bajo su propio riesgo. "
        "¿DESEA CONTINUAR?";
    const struct {
        bool answer;
        QStringList shown;
        const char* version;
    } cases[] = {{true, {question}, "5.14.1"}, {false, {question, "La actualización a sido detenida!"}, "5.13.15"}};
    // A folder takes the name that the backup's partial file needs, which forces the question in
    // both cases.
    ASSERT_TRUE(QDir().mkpath(folder().mainBackup("15122017140309") + ".partial"));  // the backup cannot be written
    // Both cases use the same folder. openWizard sets the version back to 5.13.15, so the second
    // does not start from the 5.14.1 left by the first.
    for (const auto& c : cases) {
        messages.texts.clear();
        auto form = openWizard("5.13.15");
        walkToP3(*form);
        messages.answers = {c.answer};
        QTest::mouseClick(form->BtnSiguiente, Qt::LeftButton);
        // Both end pages carry this caption and the page of the run does not, so one condition
        // serves for either answer.
        ASSERT_TRUE(waitFor([&] { return form->flow().buttons().cancelCaption == "Cerrar"; }));
        EXPECT_EQ(messages.texts, c.shown);
        EXPECT_EQ(folder().version(folder().main()), c.version);
        EXPECT_EQ(form->Paginas->currentWidget(), c.answer ? form->P0 : form->P00);
    }
}

TEST_P(WizardTest, ACancelConfirmedDuringTheRunTurnsItsQuestionsToNoAndEndsTheProgram) {
    ASSERT_TRUE(QDir().mkpath(folder().mainBackup("15122017140309") + ".partial"));  // the backup cannot be written
    auto form = openWizard("5.13.15");
    walkToP3(*form);
    QTest::mouseClick(form->BtnSiguiente, Qt::LeftButton);
    // The single Yes is for the question of Cancelar. The question about the backup must be
    // answered No without reaching the recorder, otherwise texts would hold a second entry.
    messages.answers = {true};
    QTest::mouseClick(form->BtnCancelar, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible()) << "the run goes on to its end";
    // No further click is made: the window closes by itself when the run has returned.
    ASSERT_TRUE(waitFor([&] { return !form->isVisible(); }));
    EXPECT_EQ(form->Paginas->currentWidget(), form->P00);
    EXPECT_EQ(messages.texts, QStringList{"Estas seguro de querer cerrar el actualizador?"});
    EXPECT_TRUE(form->Memo1->toPlainText().endsWith(" - Error! La Actualización fue detenida"));
    EXPECT_EQ(folder().logFiles().size(), 1);
    EXPECT_EQ(folder().version(folder().main()), "5.13.15");
}

TEST_P(WizardTest, CancelarAsksAndNoChangesNothing) {
    auto form = openWizard("5.13.15");
    QTest::mouseClick(form->BtnSiguiente, Qt::LeftButton);
    // The queue is empty, so the recorder answers No and the wizard stays on P2.
    QTest::mouseClick(form->BtnCancelar, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{"Estas seguro de querer cerrar el actualizador?"});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Paginas->currentWidget(), form->P2);
    form->close();
    EXPECT_EQ(messages.texts.size(), 2) << "the close box asks too";
    EXPECT_TRUE(form->isVisible());
    // Same call as before with a Yes queued: only the answer decides whether the window closes.
    messages.answers = {true};
    form->close();
    EXPECT_FALSE(form->isVisible());
}

MORVA_ON_BOTH_ENGINES(WizardTest);

}  // namespace
}  // namespace morva::updater::test
