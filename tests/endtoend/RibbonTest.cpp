#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "pos/app/AllModules.h"
#include "pos/core/ActionTable.h"
#include "pos/core/Ribbon.h"
#include "pos/core/testing/MainWindowFixture.h"

namespace morva::core::test {
namespace {

class RibbonTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped()) return;
        app::registerAllModules(modules);
    }

    // One line per action: name, caption, shortcut and the modules it needs.
    QString line(const QAction* action, int depth) {
        seen_ << action->objectName();
        const ActionDef* def = findAction(action->objectName());
        QStringList gates;
        for (int module : def ? def->modules : QList<int>{}) gates << QString::number(module);
        return QString(depth * 2, QLatin1Char(' ')) + QStringList{action->objectName(), action->text(),
                                                                  action->shortcut().toString(),
                                                                  QLatin1Char('[') + gates.join(',') + QLatin1Char(']')}
                                                          .join(QStringLiteral(" | "));
    }
    void menu(const QMenu* entries, int depth, QStringList& out) {
        for (const QAction* entry : entries->actions()) {
            if (entry->isSeparator()) {
                out << QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("---");
                continue;
            }
            out << line(entry, depth);
            if (entry->menu()) menu(entry->menu(), depth + 1, out);
        }
    }
    // The ribbon as the user sees it: its pages with their groups of buttons
    // (and the entries of each drop-down), the application menu, and the
    // actions placed nowhere.
    QStringList layout() {
        QStringList out;
        Ribbon* ribbon = main->ribbon();
        const auto* pages = ribbon->findChild<QStackedWidget*>();
        for (int p = 0; p < ribbon->tabs()->count(); ++p) {
            out << QStringLiteral("page ") + ribbon->tabs()->tabText(p);
            QLayout* groups = pages->widget(p)->layout();
            for (int g = 0; g < groups->count(); ++g) {
                QWidget* frame = groups->itemAt(g)->widget();
                if (!frame) continue;  // the closing stretch
                out << QStringLiteral("  group ") + frame->findChild<QLabel*>()->text();
                QLayout* buttons = frame->layout()->itemAt(0)->layout();
                for (int b = 0; b < buttons->count(); ++b) {
                    const QAction* action = qobject_cast<QToolButton*>(buttons->itemAt(b)->widget())->defaultAction();
                    out << line(action, 2);
                    if (action->menu()) menu(action->menu(), 3, out);
                }
            }
        }
        out << QStringLiteral("menu ") + ribbon->appMenuButton()->text();
        menu(ribbon->appMenu(), 1, out);
        out << QStringLiteral("nowhere");
        for (const ActionDef& def : actionTable())
            if (!seen_.contains(def.name))
                out << line(main->action(def.name), 1) +
                           (main->action(def.name)->isEnabled() ? QString() : QStringLiteral(" | disabled"));
        return out;
    }

    QStringList seen_;
};

TEST_P(RibbonTest, PagesGroupsEntriesAndOrderStayAsTheyWere) {
    openMainWindow(1);
    QFile expected(QStringLiteral(MORVA_TEST_DATA_DIR "/ribbon.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(layout().join('\n').toStdString() + '\n', expected.readAll().toStdString());
}

MORVA_ON_BOTH_ENGINES(RibbonTest);

}  // namespace
}  // namespace morva::core::test
