/*
 * Lays out a tab bar over a stack of pages, both filled from the action table, and colours them
 * with one style sheet. The constructor first hangs menus on the actions, then builds a page of
 * grouped buttons per entry of ribbonPages(), and last picks a page and a scheme. Tabs and pages
 * share the order of ribbonPages(), so one index serves both, and a tab change drives the stack.
 * Buttons and menu entries share the same QAction objects, so a change to an action shows in both.
 */
#include "pos/core/Ribbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "pos/core/ActionTable.h"

namespace morva::core {

namespace {

// Colours of a scheme: ribbon background, group frame, text, tab highlight,
// and the panel of a hovered, pressed or checked button (under the text colour).
struct SchemeColours {
    const char* background;
    const char* group;
    const char* text;
    const char* accent;
    const char* hot;
};

// Silver leaves the switch and takes the final return, as would a value outside the enum.
SchemeColours coloursOf(RibbonScheme scheme) {
    switch (scheme) {
    case RibbonScheme::Obsidian:
        return {"#3b3b3b", "#4a4a4a", "#f0f0f0", "#e8a33d", "#626262"};
    case RibbonScheme::Luna:
        return {"#c9dcf5", "#dde9f9", "#15428b", "#2d6cc0", "#fbe3a0"};
    case RibbonScheme::Silver:
        break;
    }
    return {"#e4e6ea", "#f3f4f6", "#202020", "#7a8696", "#cdd4de"};
}

// A long caption on two lines, broken at the blank nearest its middle, so
// that a group of buttons stays narrow.
QString twoLines(const QString& caption) {
    if (caption.size() <= 12) return caption;
    qsizetype best = -1;
    // Measures each blank's distance from the middle; on a tie the earlier one stays. "Entradas de
    // Almacen" has 19 characters and middle 9: the blank at 8 is 1 away, the one at 11 is 2 away,
    // so it breaks after "Entradas".
    for (qsizetype i = caption.indexOf(QLatin1Char(' ')); i >= 0; i = caption.indexOf(QLatin1Char(' '), i + 1))
        if (best < 0 || qAbs(i - caption.size() / 2) < qAbs(best - caption.size() / 2)) best = i;
    if (best < 0) return caption;
    // The line break takes the place of the blank, hence best + 1.
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

QToolButton* buttonFor(QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    action->setIconText(twoLines(action->text()));  // the button shows the icon text; menus the caption
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(72, 44);
    button->setAutoRaise(true);
    // Must follow setDefaultAction(), which sets a popup mode of its own for an action with a
    // menu. InstantPopup opens the menu on a press anywhere on the button.
    if (action->menu()) button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

}  // namespace

Ribbon::Ribbon(const ActionTable& table, const QHash<QString, QAction*>& actions, const QString& caption,
               QWidget* parent)
    : QWidget(parent), appMenu_(new QMenu(this)) {
    setObjectName(QStringLiteral("Ribbon"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    // Has to run before buildPage(): buttonFor() looks at action->menu() to choose the popup mode.
    buildMenus(table, actions);

    appButton_ = new QToolButton(this);
    appButton_->setObjectName(QStringLiteral("AppMenu"));
    appButton_->setText(QStringLiteral("Morva Lorimet"));
    appButton_->setMenu(appMenu_);
    appButton_->setPopupMode(QToolButton::InstantPopup);
    appButton_->setMinimumWidth(appButton_->fontMetrics().horizontalAdvance(appButton_->text()) + 28);
    tabs_ = new QTabBar(this);
    tabs_->setDrawBase(false);
    pages_ = new QStackedWidget(this);
    for (const QString& page : ribbonPages()) {
        tabs_->addTab(page);
        pages_->addWidget(buildPage(page, table, actions));
    }
    // Tab bar and stack both stand at index 0 by now, so they agree from the start and the signal
    // keeps them so.
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("RibbonCaption"));
    helpButton_ = new QToolButton(this);
    helpButton_->setText(QStringLiteral("?"));
    helpButton_->setToolTip(QStringLiteral("Ayuda y Soporte"));
    helpButton_->setAutoRaise(true);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 4, 0);
    top->addWidget(appButton_);
    top->addWidget(tabs_);
    top->addStretch();
    top->addWidget(title);
    top->addStretch();
    top->addWidget(helpButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(pages_);
    // Needs at least one entry in ribbonPages(), and comes after the connect so that the stack
    // follows the tab.
    showPage(ribbonPages().constLast());
    setScheme(RibbonScheme::Silver);
}

// Works in two passes: all menus exist before the first entry is added, so a row may stand above
// its parent in the table. Every drop-down or submenu row needs its action in the hash, as the
// lookup result is used unchecked.
void Ribbon::buildMenus(const ActionTable& table, const QHash<QString, QAction*>& actions) {
    QHash<QString, QMenu*> menus;
    for (const ActionDef& def : table.all())
        if (def.mode == OpenMode::DropDown || def.mode == OpenMode::SubMenu) {
            auto* menu = new QMenu(this);
            actions.value(def.name)->setMenu(menu);
            menus.insert(def.name, menu);
        }
    for (const ActionDef& def : table.all()) {
        // Disabled rows are left out of the menus only; buildPage() does not test the flag and
        // still makes their button.
        if (def.disabled) continue;
        if (!def.page.isEmpty() && def.parent.isEmpty()) continue;  // a ribbon button
        // A row with a parent goes into that parent's menu, even if it names a page; one with
        // neither goes into the application menu. The parent must be a DropDown or SubMenu row, or
        // there is no menu to find.
        QMenu* menu = def.parent.isEmpty() ? appMenu_ : menus.value(def.parent);
        if (def.separatorBefore) menu->addSeparator();
        menu->addAction(actions.value(def.name));
    }
}

QWidget* Ribbon::buildPage(const QString& page, const ActionTable& table, const QHash<QString, QAction*>& actions) {
    // Made without a parent; the stack takes ownership when the constructor adds the page.
    auto* widget = new QWidget;
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(4, 4, 4, 4);
    QHash<QString, QHBoxLayout*> groups;
    for (const ActionDef& def : table.all()) {
        if (def.page != page || !def.parent.isEmpty()) continue;
        // The first row of a group creates its frame and later rows find it here, so groups stand
        // in order of first appearance and their rows need not be adjacent in the table.
        QHBoxLayout* buttons = groups.value(def.group);
        if (!buttons) {
            auto* frame = new QWidget(widget);
            frame->setObjectName(QStringLiteral("RibbonGroup"));
            frame->setAttribute(Qt::WA_StyledBackground);
            auto* column = new QVBoxLayout(frame);
            column->setContentsMargins(4, 2, 4, 2);
            buttons = new QHBoxLayout;
            buttons->setSpacing(2);
            column->addLayout(buttons);
            auto* label = new QLabel(def.group, frame);
            label->setObjectName(QStringLiteral("RibbonGroupName"));
            label->setAlignment(Qt::AlignCenter);
            column->addWidget(label);
            row->addWidget(frame);
            groups.insert(def.group, buttons);
        }
        buttons->addWidget(buttonFor(actions.value(def.name), widget));
    }
    // Takes up the spare width, which keeps the groups together at the left.
    row->addStretch();
    return widget;
}

void Ribbon::setScheme(RibbonScheme scheme) {
    scheme_ = scheme;
    const SchemeColours c = coloursOf(scheme);
    // The # selectors match the object names set while building, so a rename must be made in both
    // places. The arguments fill %1 to %5 in the order of the SchemeColours fields. The AppMenu
    // rule names two ids and so outranks the hover rule, which keeps that button in the accent
    // colour.
    setStyleSheet(QStringLiteral("#Ribbon { background: %1; border-bottom: 1px solid %4; }"
                                 "#Ribbon QLabel, #Ribbon QToolButton { color: %3; }"
                                 "#Ribbon QToolButton:disabled { color: gray; }"
                                 "#Ribbon QToolButton:hover, #Ribbon QToolButton:pressed, #Ribbon QToolButton:checked "
                                 "{ background: %5; border: 1px solid %4; border-radius: 3px; }"
                                 "#Ribbon QToolButton#AppMenu { background: %4; color: white; border: none; "
                                 "border-radius: 3px; padding: 3px 8px; }"
                                 "#RibbonGroup { background: %2; border: 1px solid %4; border-radius: 3px; }"
                                 "#RibbonGroupName { font-size: 8pt; }"
                                 "#RibbonCaption { font-weight: bold; }"
                                 "#Ribbon QTabBar::tab { color: %3; padding: 4px 12px; background: transparent; }"
                                 "#Ribbon QTabBar::tab:selected { background: %2; border: 1px solid %4; "
                                 "border-bottom: none; }")
                      .arg(QLatin1String(c.background), QLatin1String(c.group), QLatin1String(c.text),
                           QLatin1String(c.accent), QLatin1String(c.hot)));
}

void Ribbon::showPage(const QString& page) {
    const qsizetype index = ribbonPages().indexOf(page);
    // An unknown page name leaves the current page as it is.
    if (index >= 0) tabs_->setCurrentIndex(int(index));
}

QString Ribbon::currentPage() const { return ribbonPages().value(tabs_->currentIndex()); }

}  // namespace morva::core
