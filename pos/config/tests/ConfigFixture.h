#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QWidget>

#include "pos/config/screen/Configuracion.h"
#include "pos/core/testing/MainWindowFixture.h"

namespace morva::config::test {

// A widget of a form, by its object name.
template <class Widget>
Widget* part(QWidget& form, const char* name) {
    Widget* widget = form.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The main window with the configuration module, user 1 logged in.
class ConfigFixture : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override;

    // Opens the screen through its ribbon action.
    TFrmConfiguracion* open();
    // Shows page `page` by picking its node in the page tree.
    void showPage(TFrmConfiguracion* screen, int page);
    // Every settings row of a database: Id -> Valor.
    static QMap<int, QString> settingsRows(db::Database& db);
    // After users inserted with their Id, new ones take the next number.
    void alignUserIds();
    // Answers the modal dialog that opens next.
    void whenModal(const std::function<void(QWidget*)>& answer);
};

}  // namespace morva::config::test
