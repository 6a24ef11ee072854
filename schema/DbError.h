#pragma once

#include <QString>
#include <stdexcept>

namespace morva::db {

// A failed statement. `retryable` marks a busy database or a serialization
// conflict: the whole transaction may be tried again.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& nativeCode = {}, bool retryable = false)
        : std::runtime_error(message.toStdString()),
          message_(message),
          nativeCode_(nativeCode),
          retryable_(retryable) {}

    const QString& message() const { return message_; }
    const QString& nativeCode() const { return nativeCode_; }
    bool retryable() const { return retryable_; }
    // The statement would have repeated a primary or unique key.
    bool keyClash() const {
        return nativeCode_ == QLatin1String("23505") || nativeCode_ == QLatin1String("1555") ||
               nativeCode_ == QLatin1String("2067");
    }

private:
    QString message_;
    QString nativeCode_;
    bool retryable_;
};

}  // namespace morva::db
