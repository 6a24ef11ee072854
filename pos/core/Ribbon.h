#pragma once

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace morva::core {

class ActionTable;

enum class RibbonScheme { Silver, Obsidian, Luna };

// The strip across the top of the main window: the application menu button,
// the caption, a help button, and the pages of grouped buttons, all laid out
// from the main window's action table.
class Ribbon : public QWidget {
    Q_OBJECT
public:
    // `actions` holds one action per row of `table`, by name.
    Ribbon(const ActionTable& table, const QHash<QString, QAction*>& actions, const QString& caption,
           QWidget* parent = nullptr);

    void setScheme(RibbonScheme scheme);
    RibbonScheme scheme() const { return scheme_; }
    void showPage(const QString& page);
    QString currentPage() const;

    QToolButton* appMenuButton() const { return appButton_; }
    QMenu* appMenu() const { return appMenu_; }
    QToolButton* helpButton() const { return helpButton_; }
    QTabBar* tabs() const { return tabs_; }

private:
    QWidget* buildPage(const QString& page, const ActionTable& table, const QHash<QString, QAction*>& actions);
    void buildMenus(const ActionTable& table, const QHash<QString, QAction*>& actions);

    QToolButton* appButton_;
    QMenu* appMenu_;
    QToolButton* helpButton_;
    QTabBar* tabs_;
    QStackedWidget* pages_;
    RibbonScheme scheme_ = RibbonScheme::Silver;
};

}  // namespace morva::core
