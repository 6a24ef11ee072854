#include "pos/invoicing/Timbrado.h"

#include <QLabel>
#include <QVBoxLayout>

#include "pos/core/BackgroundWork.h"

namespace morva::invoicing {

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

void TFrmTimbrado::runWhile(const QString& title, const QString& step, const std::function<void()>& call) {
    Label1->setText(title);
    LblInfo->setText(step);
    show();
    try {
        core::runOnWorker(call);
    } catch (...) {
        hide();
        throw;
    }
    hide();
}

std::function<void(const std::function<void()>&)> TFrmTimbrado::stampingExchange() {
    return [this](const std::function<void()>& call) {
        runWhile(QString::fromUtf8(kTimbrandoTitle), QString::fromUtf8(kEnviandoStep), call);
    };
}

std::function<void(const std::function<void()>&)> TFrmTimbrado::balanceExchange() {
    return [this](const std::function<void()>& call) {
        runWhile(QString::fromUtf8(kConsultandoTitle), QString::fromUtf8(kSolicitandoStep), call);
    };
}

QString TFrmTimbrado::title() const { return Label1->text(); }
QString TFrmTimbrado::step() const { return LblInfo->text(); }

}  // namespace morva::invoicing
