#pragma once

#include <functional>

class QString;
class QWidget;

namespace morva::core {

// Runs `work` on a thread of its own while a progress dialog over `parent`
// showing `status` keeps the window painted; what `work` throws is rethrown
// here. Work on the database opens a connection of its own inside `work`.
void runInBackground(const QString& status, QWidget* parent, const std::function<void()>& work);

}  // namespace morva::core
