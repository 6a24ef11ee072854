/*
 * Shows modal boxes over the active window; exec() runs its own event loop, so events queued by
 * the run are still handled while a box is open.
 */
#include "updater/wizard/WizardMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "updater/wizard/WizardTexts.h"

namespace morva::updater {

void BoxWizardMessages::show(const QString& text) {
    QMessageBox box(QMessageBox::Information, kApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool BoxWizardMessages::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, kApplicationTitle, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
    // Escape or closing the box counts as No.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace morva::updater
