#pragma once

#include <functional>

class QString;
class QWidget;

namespace morva::core {

// Runs `work` on a thread of its own and waits for it, the calling thread
// handling its other events meanwhile (user input excluded); what `work`
// throws is rethrown here, never left to end the program on the worker.
void runOnWorker(const std::function<void()>& work);

// runOnWorker() while a progress dialog over `parent` showing `status` keeps
// the window painted. Work on the database opens a connection of its own
// inside `work`.
void runInBackground(const QString& status, QWidget* parent, const std::function<void()>& work);

// The same, with `show` handed to `work` to change the dialog's text from the
// worker thread.
using ShowStatus = std::function<void(const QString&)>;
void runInBackground(const QString& status, QWidget* parent, const std::function<void(const ShowStatus& show)>& work);

}  // namespace morva::core
