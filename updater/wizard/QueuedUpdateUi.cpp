/*
 * Lets a run on a worker thread ask the UI thread something and block until it answers. onUiThread
 * posts the call and waits on answered_, while abandon() sets abandoned_ and wakes that wait.
 * mutex_ guards both the answer and the flag.
 */
#include "updater/wizard/QueuedUpdateUi.h"

#include <memory>
#include <optional>

namespace morva::updater {

QueuedUpdateUi::QueuedUpdateUi(Ask ask, Tell tell, QObject* parent)
    : QObject(parent), ask_(std::move(ask)), tell_(std::move(tell)) {}

bool QueuedUpdateUi::question(const QString& text) {
    return onUiThread([this, text] { return ask_(text); });
}

void QueuedUpdateUi::message(const QString& text) {
    onUiThread([this, text] {
        tell_(text);
        return true;
    });
}

void QueuedUpdateUi::abandon() {
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    answered_.notify_all();
}

bool QueuedUpdateUi::onUiThread(const std::function<bool()>& call) {
    // Shared with the posted call, which may still run after abandon() has ended the wait and this
    // frame is gone.
    auto answer = std::make_shared<std::optional<bool>>();
    {
        const std::lock_guard lock(mutex_);
        if (abandoned_) return false;
    }
    // Posted behind the signals already queued, so the box follows the lines before it.
    QMetaObject::invokeMethod(
        this,
        [this, answer, call] {
            // Runs without the lock, so abandon() is not held up while a box is open.
            const bool value = call();
            {
                const std::lock_guard lock(mutex_);
                *answer = value;
            }
            answered_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [&] { return answer->has_value() || abandoned_; });
    // An answer already given still counts after abandon(); with none, the result is No.
    return answer->value_or(false);
}

}  // namespace morva::updater
