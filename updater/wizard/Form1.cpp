/*
 * Connects the wizard's window to flow_, which decides what each press or close leads to, while
 * showPage copies its page and button states to the widgets. Starting the run creates a
 * QueuedUpdateUi and a worker thread that runs UpdateDriver. What the run reports comes back as
 * queued events, so the handlers here touch widgets and flow_ on the UI thread. The run's last
 * step queues runReturned, which joins the thread and closes the window if leaving was confirmed
 * meanwhile.
 */
#include "updater/wizard/Form1.h"

#include <QCloseEvent>
#include <QTextBlock>

#include "updater/ProgramInUse.h"
#include "updater/release_notes/ReleaseNotes.h"
#include "updater/wizard/QueuedUpdateUi.h"
#include "updater/wizard/WizardArt.h"
#include "updater/wizard/WizardMessages.h"

namespace morva::updater {
namespace {

// Pixels for the table's four columns, the first of which holds empty cells; together 1000, more
// than the window's 891.
constexpr int kColumnWidths[] = {10, 80, 120, 790};

// Every log line is one block of the memo.
void keepFirstLines(QPlainTextEdit& memo, int count) {
    QTextDocument* document = memo.document();
    // Zero is handled apart because the cut below starts at the end of block count - 1.
    if (count == 0) return memo.clear();
    if (count >= document->blockCount()) return;
    // With 5 lines and count 3, the selection runs from the end of block 2 to the end of the
    // document. It takes in the break after the third line, so no empty block is left behind.
    QTextCursor cursor(document->findBlockByNumber(count - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

}  // namespace

// flow_ is built from options_, not from the moved-from parameter, so options_ must stay declared
// before it. The clock and messages are held by reference and must outlive the window.
TForm1::TForm1(UpdateDriver::Options options, const core::Clock& clock, WizardMessages& messages, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      clock_(clock),
      messages_(messages),
      flow_(mainCompanyVersion(options_.programFolder),
            WizardTexts::forInstallation(supportAddress(options_.programFolder), options_.programFolder)) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Fixed before the background is drawn: the picture is made for size(), and a brush of another
    // size would be cut or repeated.
    setFixedSize(891, 504);
    setWindowIcon(QIcon(logoPicture()));
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, backgroundPicture(size()));
    setPalette(palette);
    setAutoFillBackground(true);
    for (QLabel* logo : {Logo1, Logo2, Logo3, Logo4, Logo0, Logo00}) logo->setPixmap(logoPicture());
    Icono2->setPixmap(noticePicture(Notice::Warning));
    Icono3->setPixmap(noticePicture(Notice::Warning));
    Icono0->setPixmap(noticePicture(Notice::Success));
    Icono00->setPixmap(noticePicture(Notice::Failure));
    BtnAnterior->setIcon(arrowIcon(false));
    BtnSiguiente->setIcon(arrowIcon(true));
    LblNotaEquipo->setText(flow_.texts().machineTypeNote);
    LblNotaRespaldo->setText(flow_.texts().closeAndBackUp);
    LblNotaActualizado->setText(flow_.texts().upToDate);
    LblNotaError->setText(kFailureText);
    fillReleaseNotes(flow_.installedVersion());

    connect(BtnSiguiente, &QPushButton::clicked, this, &TForm1::BtnSiguienteClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TForm1::BtnAnteriorClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TForm1::BtnCancelarClick);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    showPage();
}

// The worker uses options_, clock_ and runUi_, so it must end before they go. abandon() comes
// first: a worker waiting for an answer from this thread would otherwise never finish. The wait
// has no time limit and lasts as long as the run does.
TForm1::~TForm1() {
    if (!worker_) return;
    runUi_->abandon();
    worker_->wait();
}

// The first entry of the list holds the column titles, so the list must not be empty and entry 1
// lands in table row 0. Memo2 gets the same entries as text, titles included.
void TForm1::fillReleaseNotes(const QString& installedVersion) {
    const QList<ReleaseNote> rows = listFor(installedVersion);
    const ReleaseNote& titles = rows.first();
    Grid->setHorizontalHeaderLabels({QString(), titles.tipo, titles.descripcion, titles.detalle});
    for (int column = 0; column < 4; ++column) Grid->setColumnWidth(column, kColumnWidths[column]);
    Grid->setRowCount(int(rows.size()) - 1);
    for (int row = 1; row < rows.size(); ++row) {
        const QStringList cells{QString(), rows[row].tipo, rows[row].descripcion, rows[row].detalle};
        for (int column = 0; column < 4; ++column) Grid->setItem(row - 1, column, new QTableWidgetItem(cells[column]));
    }
    Memo2->setPlainText(textLines(rows).join(QLatin1Char('\n')));
}

void TForm1::showPage() {
    // Must follow the order of enum Page, whose value is the index: P0 is 4, so it picks the fifth
    // entry.
    QWidget* const pages[] = {P1, P2, P3, P4, P0, P00};
    Paginas->setCurrentWidget(pages[int(flow_.page())]);
    const ButtonStates buttons = flow_.buttons();
    BtnCancelar->setText(buttons.cancelCaption);
    BtnAnterior->setVisible(buttons.backVisible);
    BtnAnterior->setEnabled(buttons.backEnabled);
    BtnSiguiente->setVisible(buttons.nextVisible);
    BtnSiguiente->setEnabled(buttons.nextEnabled);
}

void TForm1::showStartMessage() {
    if (!flow_.startMessage().isEmpty()) messages_.show(flow_.startMessage());
}

std::optional<MachineType> TForm1::chosenMachine() const {
    if (RbServer->isChecked()) return MachineType::Main;
    if (RbEsclavo->isChecked()) return MachineType::Client;
    return std::nullopt;
}

void TForm1::BtnSiguienteClick() {
    // The open-program check goes in as a function, so it runs only when flow_ asks for it on P3.
    const WizardFlow::Reply reply = flow_.next(chosenMachine(),
                                               [this] { return programIsOpen(options_.programFolder); });
    showPage();
    if (!reply.message.isEmpty()) messages_.show(reply.message);
    // P2 lets nobody past without a choice, so a value other than Main means Client here.
    if (reply.startRun) startRun(chosenMachine() == MachineType::Main);
}

void TForm1::BtnAnteriorClick() {
    flow_.back();
    showPage();
}

void TForm1::Button1Click() { Memo2->setHidden(!Memo2->isHidden()); }

void TForm1::BtnCancelarClick() {
    // The box can keep handling events, so the run may return while the question is open. leave()
    // is called after the answer and so sees whether the run is still going.
    const bool confirmed = !flow_.leavingAsks() || messages_.confirm(kConfirmCloseQuestion);
    if (flow_.leave(confirmed) == WizardFlow::Leave::Now) endProgram();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (closingForGood_) return event->accept();
    const bool confirmed = !flow_.leavingAsks() || messages_.confirm(kConfirmCloseQuestion);
    if (flow_.leave(confirmed) == WizardFlow::Leave::Now) {
        closingForGood_ = true;
        return event->accept();
    }
    // Reached when the user stays or the run is still going; in the second case runReturned closes
    // the window later.
    event->ignore();
}

void TForm1::endProgram() {
    // Set before close(), which calls closeEvent at once and would otherwise ask again.
    closingForGood_ = true;
    close();
}

void TForm1::startRun(bool mainMachine) {
    // After a confirmed Cancelar the run goes on unseen: questions are No, messages close at once.
    runUi_ = new QueuedUpdateUi([this](const QString& text) { return !flow_.ending() && messages_.confirm(text); },
                                [this](const QString& text) {
                                    if (!flow_.ending()) messages_.show(text);
                                },
                                this);
    // The explicit queued connections keep the order in which the worker emits: a cut of the log
    // comes after the lines logged before it. They are made before the thread starts, so no signal
    // is lost.
    connect(runUi_, &QueuedUpdateUi::statusShown, lblstatus, &QLabel::setText, Qt::QueuedConnection);
    connect(runUi_, &QueuedUpdateUi::lineLogged, Memo1, &QPlainTextEdit::appendPlainText, Qt::QueuedConnection);
    connect(
        runUi_, &QueuedUpdateUi::logCut, Memo1, [this](int kept) { keepFirstLines(*Memo1, kept); },
        Qt::QueuedConnection);
    connect(
        runUi_, &QueuedUpdateUi::progressed, pb,
        [this](int position, int maximum) {
            // The range goes first because QProgressBar ignores a value outside it: moving from
            // maximum 100 to 250 with position 200 would lose the 200. A maximum of 0 shows a busy
            // bar.
            pb->setRange(0, maximum);
            pb->setValue(position);
        },
        Qt::QueuedConnection);
    connect(
        runUi_, &QueuedUpdateUi::pageReached, this,
        [this](UpdateUi::EndPage page) {
            flow_.runReachedEnd(page);
            showPage();
        },
        Qt::QueuedConnection);
    Memo1->clear();
    worker_.reset(QThread::create([this, mainMachine] {
        UpdateDriver driver(*runUi_, clock_, options_);
        driver.run(mainMachine);
        // Queued, because the thread cannot wait for itself: runReturned has to join it from the
        // UI thread.
        QMetaObject::invokeMethod(this, &TForm1::runReturned, Qt::QueuedConnection);
    }));
    worker_->start();
}

void TForm1::runReturned() {
    // The call is posted from inside the thread's function, so the thread may still be finishing.
    worker_->wait();
    if (flow_.runReturned()) endProgram();
}

}  // namespace morva::updater
