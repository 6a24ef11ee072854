/*
 * Keeps a frameless modal window on screen while slow calls run, and hands out closures that let
 * other code drive it without knowing the dialog. The exchange closures go through runWhile, which
 * shows a title and a step, gives the call to core::runOnWorker and then restores the window's
 * earlier visibility. The stampingSteps closure changes the same two labels as a build advances
 * and leaves the window up between steps until Finished comes. The closures capture this, so the
 * dialog must outlive them.
 */
#include "pos/invoicing/Timbrado.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QVBoxLayout>

#include "pos/core/BackgroundWork.h"

namespace morva::invoicing {
namespace {

const char* stepText(StampingStep step) {
    switch (step) {
    case StampingStep::CreatingXml:
        return kCreandoXmlStep;
    case StampingStep::LoadingSettings:
        return kCargandoConfiguracionStep;
    case StampingStep::Saving:
        return kTimbradoExitosoStep;
    // Finished needs no text: stampingSteps hides the window before it would ask for one.
    case StampingStep::Finished:
        break;
    }
    return "";
}

}  // namespace

TFrmTimbrado::TFrmTimbrado(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Label1(new QLabel(this)), LblInfo(new QLabel(this)) {
    setObjectName(QStringLiteral("FrmTimbrado"));
    setModal(true);
    resize(806, 237);
    auto* layout = new QVBoxLayout(this);
    auto* wait = new QLabel(QStringLiteral("Un momento por favor..."), this);
    wait->setAlignment(Qt::AlignRight);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    LblInfo->setAlignment(Qt::AlignRight);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    QFont big = Label1->font();
    big.setPointSize(20);
    big.setBold(true);
    big.setItalic(true);
    Label1->setFont(big);
    Label1->setText(QString::fromUtf8(kTimbrandoTitle));
    layout->addWidget(wait);
    layout->addWidget(LblInfo);
    layout->addStretch();
    layout->addWidget(Label1);
}

void TFrmTimbrado::showStep(const QString& title, const QString& step) {
    Label1->setText(title);
    LblInfo->setText(step);
    show();
    emit stepShown(step);
}

void TFrmTimbrado::runWhile(const QString& title, const QString& step, const std::function<void()>& call) {
    // A window the build already showed stays up for its next step.
    const bool shownBefore = isVisible();
    showStep(title, step);
    try {
        // An exception from the call comes out here, so the catch below can take down a window
        // opened for this call before passing the error on; otherwise the modal dialog would go on
        // blocking the program.
        core::runOnWorker(call);
    } catch (...) {
        if (!shownBefore) hide();
        throw;
    }
    if (!shownBefore) hide();
}

std::function<void(const std::function<void()>&)> TFrmTimbrado::stampingExchange() {
    return [this](const std::function<void()>& call) {
        runWhile(QString::fromUtf8(kTimbrandoTitle), QString::fromUtf8(kEnviandoStep), call);
    };
}

std::function<void(StampingStep)> TFrmTimbrado::stampingSteps() {
    return [this](StampingStep step) {
        // Tested before showStep, which would bring the window back up.
        if (step == StampingStep::Finished) return hide();
        showStep(QString::fromUtf8(kTimbrandoTitle), QString::fromUtf8(stepText(step)));
        // Painted before the build goes on, on this thread.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

std::function<void(const std::function<void()>&)> TFrmTimbrado::balanceExchange() {
    // Without a build step before it, the window is normally hidden here, so runWhile both opens
    // and closes it.
    return [this](const std::function<void()>& call) {
        runWhile(QString::fromUtf8(kConsultandoTitle), QString::fromUtf8(kSolicitandoStep), call);
    };
}

std::function<void(const std::function<void()>&)> TFrmTimbrado::mailExchange() {
    return [this](const std::function<void()>& call) {
        runWhile(QString::fromUtf8(kCorreoTitle), QString::fromUtf8(kEnviandoCorreoStep), call);
    };
}

QString TFrmTimbrado::title() const { return Label1->text(); }
QString TFrmTimbrado::step() const { return LblInfo->text(); }

}  // namespace morva::invoicing
