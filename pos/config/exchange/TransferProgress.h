#pragma once

#include <QString>
#include <functional>

namespace morva::config {

// What a transfer shows while it runs.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // Shows the window with this caption.
    virtual void begin(const QString& caption) = 0;
    virtual void status(const QString& text) = 0;
    // Advances the gauge to `done` of `total`.
    virtual void gauge(int done, int total) = 0;
    // Closes the window.
    virtual void end() = 0;
    // Runs network work away from the screen's thread while the window stays
    // painted; rethrows what the work threw.
    virtual void wait(const std::function<void()>& work) = 0;
};

}  // namespace morva::config
