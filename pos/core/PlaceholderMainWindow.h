#pragma once

#include <QMainWindow>

namespace morva::core {

class AppContext;

// The window shown after the login until the full main window exists: its
// caption names the program and the company.
class PlaceholderMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlaceholderMainWindow(AppContext& ctx);
};

}  // namespace morva::core
