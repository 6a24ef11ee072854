/*
 * Drives the preview window through its buttons and public calls, then checks the page it reports
 * and which buttons are enabled. Buttons and the position label are found by their visible Spanish
 * wording, so changing a caption means changing the lookups here too.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "reporting/PreviewWindow.h"

namespace morva::report {
namespace {

// Needs the exact caption and gives null when no button carries it.
QPushButton* button(PreviewWindow& window, const QString& caption) {
    for (QPushButton* each : window.findChildren<QPushButton*>())
        if (each->text() == caption) return each;
    return nullptr;
}

TEST(PreviewWindowTest, FitsTheScreenAndNavigatesThePagesWithinTheirBounds) {
    PreviewWindow window;
    const QRect room = window.screen()->availableGeometry();
    EXPECT_LE(window.height(), room.height());
    EXPECT_LE(window.width(), room.width());
    Document document;
    TextItem text;
    text.rect = QRectF(5, 5, 50, 5);
    text.text = QStringLiteral("Hoja");
    for (int i = 0; i < 3; ++i) document.pages.push_back(Page{80, 100, {text}});
    window.setDocument(document);
    // Searches the labels again on every call, so it returns the text after the latest navigation.
    const auto position = [&] {
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->text().startsWith(QStringLiteral("Página"))) return label->text();
        return QString();
    };
    EXPECT_EQ(position(), QStringLiteral("Página 1 de 3"));
    EXPECT_FALSE(button(window, QStringLiteral("Anterior"))->isEnabled());
    button(window, QStringLiteral("Última"))->click();
    // currentPage counts from 0 and the label from 1: index 2 is page 3 of 3.
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_FALSE(button(window, QStringLiteral("Siguiente"))->isEnabled());
    button(window, QStringLiteral("Anterior"))->click();
    EXPECT_EQ(position(), QStringLiteral("Página 2 de 3"));
    // Index 7 lies outside 0 to 2 and is ignored: the window stays on index 1 and does not jump to
    // the last page.
    window.showPage(7);
    EXPECT_EQ(window.currentPage(), 1);
    window.setDocument(Document{});
    EXPECT_EQ(position(), QStringLiteral("Página 0 de 0"));
}

}  // namespace
}  // namespace morva::report
