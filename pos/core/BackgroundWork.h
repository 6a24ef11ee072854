#pragma once

#include <functional>

class QString;
class QWidget;

namespace morva::core {

// Runs `work` on a thread of its own while a progress dialog over `parent`
// showing `status` keeps the window painted; what `work` throws is rethrown
// here. Work on the database opens a connection of its own inside `work`.
void runInBackground(const QString& status, QWidget* parent, const std::function<void()>& work);

// The same, with `show` handed to `work` to change the dialog's text from the
// worker thread.
using ShowStatus = std::function<void(const QString&)>;
void runInBackground(const QString& status, QWidget* parent, const std::function<void(const ShowStatus& show)>& work);

}  // namespace morva::core
