/*
 * Checks the ribbon that all the modules build together: its layout, the target of each action,
 * and which screens open once or need another one first. The layout is written out as indented
 * text and compared with a stored list, while the other tests go through the action table and the
 * screen catalog directly. Modules are registered during set-up, and each test then opens the main
 * window before it reads the ribbon or the actions.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "TestPaths.h"
#include "pos/aftersales/cashcut/CashCutService.h"
#include "pos/app/AllModules.h"
#include "pos/core/ActionTable.h"
#include "pos/core/Ribbon.h"
#include "pos/core/testing/MainWindowFixture.h"

namespace morva::core::test {
namespace {

class RibbonTest : public MainWindowFixture {
protected:
    void SetUpWithDatabase() override {
        MainWindowFixture::SetUpWithDatabase();
        app::registerAllModules(modules);
    }

    // One line per action: name, caption, shortcut and the modules it needs.
    QString line(const QAction* action, int depth) {
        // Marks the action as placed, which layout() relies on for its final list.
        seen_ << action->objectName();
        // An action may have no definition in the table; its line then ends in empty brackets.
        const ActionDef* def = main->actionTable().find(action->objectName());
        QStringList gates;
        for (int module : def ? def->modules : QList<int>{}) gates << QString::number(module);
        // Gives, for an action that needs two modules, "name | caption | shortcut | [77,64]",
        // indented by two blanks for each level. The stored list uses the same form, so changing
        // it here means changing that list too.
        return QString(depth * 2, QLatin1Char(' ')) + QStringList{action->objectName(), action->text(),
                                                                  action->shortcut().toString(),
                                                                  QLatin1Char('[') + gates.join(',') + QLatin1Char(']')}
                                                          .join(QStringLiteral(" | "));
    }
    // Calls itself for submenus, one level deeper each time, so an entry is followed by its own
    // entries.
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
        // The tab bar and the stack of pages are separate widgets tied by position: tab p belongs
        // to page p.
        const auto* pages = ribbon->findChild<QStackedWidget*>();
        for (int p = 0; p < ribbon->tabs()->count(); ++p) {
            out << QStringLiteral("page ") + ribbon->tabs()->tabText(p);
            QLayout* groups = pages->widget(p)->layout();
            for (int g = 0; g < groups->count(); ++g) {
                QWidget* frame = groups->itemAt(g)->widget();
                if (!frame) continue;  // the closing stretch
                out << QStringLiteral("  group ") + frame->findChild<QLabel*>()->text();
                // The first item of a group's layout is the layout that holds its buttons; the
                // caption is found apart, as the frame's label.
                QLayout* buttons = frame->layout()->itemAt(0)->layout();
                for (int b = 0; b < buttons->count(); ++b) {
                    // Neither the cast nor the default action is tested for null, so whatever a
                    // group holds must be a tool button with an action.
                    const QAction* action = qobject_cast<QToolButton*>(buttons->itemAt(b)->widget())->defaultAction();
                    out << line(action, 2);
                    if (action->menu()) menu(action->menu(), 3, out);
                }
            }
        }
        out << QStringLiteral("menu ") + ribbon->appMenuButton()->text();
        menu(ribbon->appMenu(), 1, out);
        out << QStringLiteral("nowhere");
        // Has to come last: an action counts as placed nowhere only once the pages and the
        // application menu have been walked and seen_ is full.
        for (const ActionDef& def : main->actionTable().all())
            if (!seen_.contains(def.name))
                out << line(main->action(def.name), 1) +
                           (main->action(def.name)->isEnabled() ? QString() : QStringLiteral(" | disabled"));
        return out;
    }

    // Filled by line() and never emptied, so a second layout() in the same test would start with
    // the names from the first.
    QStringList seen_;
};

// The screen or steps an action runs, as its module registered them; empty
// when it has none.
QString missingTarget(const ModuleRegistry& modules, const ActionDef& def) {
    const ScreenCatalog& screens = modules.screens;
    // The screen to open first is checked before the action's own target, and only the first one
    // missing is returned. It must be a child screen, whatever the mode of the action.
    if (!def.opensFirst.isEmpty() && !screens.child(def.opensFirst)) return def.opensFirst;
    switch (def.mode) {
    case OpenMode::Child:
        return screens.child(def.screen) ? QString() : def.screen;
    case OpenMode::Modal:
        return screens.modal(def.screen) ? QString() : def.screen;
    case OpenMode::Modeless:
        return screens.modeless(def.screen) ? QString() : def.screen;
    case OpenMode::Special:
        return modules.specialAction(def.name) ? QString() : def.name;
    // The other modes, such as drop-downs and submenus, run nothing themselves and so cannot lack
    // a target.
    default:
        return {};
    }
}

// The lines of `expected` that `actual` lacks, or has out of their order.
QStringList missingInOrder(const QStringList& expected, const QStringList& actual) {
    QStringList missing;
    // Each search starts after the last line found, which is what enforces the order. With A, B, C
    // expected and A, C, B actual, B is found at 2, the search for C starts at 3, and C is
    // reported. A line not found leaves the position as it was, so one missing line does not make
    // the rest fail. Extra lines in `actual` are skipped.
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = actual.indexOf(line, at);
        if (found < 0) missing << line;
        else at = found + 1;
    }
    return missing;
}

// The ribbon as it was keeps every page, group and entry, with its caption,
// shortcut and modules, in its order; a new screen's entries may join it.
TEST_P(RibbonTest, PagesGroupsEntriesAndOrderStayAsTheyWere) {
    openMainWindow(1);
    QFile file(QStringLiteral(MORVA_TEST_DATA_DIR "/ribbon.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // A list that is empty or cut short would pass the comparison, as nothing in it could be
    // missing.
    ASSERT_GT(expected.size(), 100);
    const QStringList actual = layout();
    EXPECT_EQ(missingInOrder(expected, actual).join('\n').toStdString(), "") << "the ribbon now:\n"
                                                                             << actual.join('\n').toStdString();
}

TEST_P(RibbonTest, EveryActionHasItsPlaceItsScreenAndSeededModules) {
    openMainWindow(1);
    QSet<QString> names, parents, pagesUsed, places;
    const QList<ActionDef>& all = main->actionTable().all();
    for (const ActionDef& def : all) {
        SCOPED_TRACE(def.name.toStdString());
        EXPECT_FALSE(names.contains(def.name));
        names.insert(def.name);
        // Only actions of these two modes can hold others. They are gathered now and checked in a
        // loop of their own, since a child may be defined before its parent.
        if (def.mode == OpenMode::DropDown || def.mode == OpenMode::SubMenu) parents.insert(def.name);
        // An action may have no page, but a page it names must be one the ribbon has.
        EXPECT_TRUE(def.page.isEmpty() || ribbonPages().contains(def.page));
        pagesUsed.insert(def.page);
        if (!def.disabled) {
            const QString place =
                QStringLiteral("%1/%2/%3").arg(def.parent.isEmpty() ? def.page : def.parent).arg(def.order);
            EXPECT_FALSE(places.contains(place)) << place.toStdString();  // no two share a place
            places.insert(place);
        }
        EXPECT_EQ(missingTarget(modules, def).toStdString(), "");
        for (int module : def.modules)
            EXPECT_EQ(
                ctx->cnn().scalar("select count(*) from Tbl_App_Modulos where Id = :id", {{"id", module}}).toInt(), 1)
                << module;
    }
    for (const ActionDef& def : all)
        EXPECT_TRUE(def.parent.isEmpty() || parents.contains(def.parent)) << def.name.toStdString();
    // The reverse check: no page of the ribbon is left without actions.
    for (const QString& page : ribbonPages()) EXPECT_TRUE(pagesUsed.contains(page)) << page.toStdString();
}

TEST_P(RibbonTest, SingleInstanceScreensAndTheScreensOpenedFirst) {
    openMainWindow(1);
    // Maps each screen limited to one instance to the message for a second attempt. Most have an
    // empty one; the cash cut has its own text.
    QMap<QString, QString> single;
    for (const QString& screen : modules.screens.childScreens())
        if (const SingleInstance* once = modules.screens.singleInstance(screen))
            single.insert(screen, once->alreadyOpen);
    const QMap<QString, QString> expected{{"TFrmCompras", ""},       {"TFrmConfRecargasyServicios", ""},
                                          {"TFrmConfiguracion", ""}, {"TFrmCorteDeCaja", aftersales::kCorteAbierto},
                                          {"TFrmFamilias", ""},      {"TFrmFinanzas", ""},
                                          {"TFrmProveedores", ""},   {"TFrmReportes", ""}};
    // The maps are compared whole, so a screen that becomes single-instance without being listed
    // fails just as one that ceases to be.
    EXPECT_EQ(single, expected);
    QMap<QString, QString> first;
    for (const ActionDef& def : main->actionTable().all())
        if (!def.opensFirst.isEmpty()) first.insert(def.name, def.opensFirst);
    const QMap<QString, QString> expectedFirst{{"AcCancelacionventas", "TFrmVentas"},
                                               {"AcReimpresionCompras", "TFrmCompras"},
                                               {"AcReimpresionVentas", "TFrmVentas"}};
    EXPECT_EQ(first, expectedFirst);
}

// The company is chosen before the window opens. AcConfiguraciones being enabled shows that the
// window does not simply disable everything for this user, so the second check says something
// about AcMultiempresa itself.
TEST_P(RibbonTest, MultiempresaOnlyInTheMainCompany) {
    grant(2, {77, 64});
    ctx->session().useCompany("Norte");
    openMainWindow(2);
    EXPECT_TRUE(enabled("AcConfiguraciones"));
    EXPECT_FALSE(enabled("AcMultiempresa"));
}

MORVA_ON_BOTH_ENGINES(RibbonTest);

}  // namespace
}  // namespace morva::core::test
