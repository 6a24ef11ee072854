/*
 * Puts messages and questions on screen as modal boxes, and plays back those kept for later. Each
 * box takes the active window as its parent and blocks in exec() until it is answered. Replay
 * hands the kept entries to another service through the same two show calls that recorded them.
 */
#include "pos/core/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace morva::core {

void BoxMessages::show(const QString& text, MessageKind kind) { showWithDetail(text, {}, kind); }

void BoxMessages::showWithDetail(const QString& text, const QString& detail, MessageKind kind) {
    const auto icon = kind == MessageKind::Error     ? QMessageBox::Critical
                      : kind == MessageKind::Warning ? QMessageBox::Warning
                                                     : QMessageBox::Information;
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, QApplication::activeWindow());
    if (!detail.isEmpty()) box.setDetailedText(detail);
    box.exec();
}

bool BoxMessages::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Replaces Qt's own caption, so the button reads the same whatever translation is loaded.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
    // Closing the box or pressing Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

bool BoxMessages::ignoreWarning(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text,
                    QMessageBox::Abort | QMessageBox::Ignore, QApplication::activeWindow());
    return box.exec() == QMessageBox::Ignore;
}

void DeferredMessages::replay(MessageService& to) {
    // The list is emptied before the first box opens, so a message recorded during the replay
    // waits for the next one.
    const QList<Said> said = std::exchange(said_, {});
    for (const Said& s : said) {
        if (s.withDetail) to.showWithDetail(s.text, s.detail, s.kind);
        else to.show(s.text, s.kind);
    }
}

}  // namespace morva::core
