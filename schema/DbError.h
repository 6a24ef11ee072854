#pragma once

#include <QString>
#include <stdexcept>

namespace morva::db {

// A failed statement. `retryable` marks a busy database or a serialization
// conflict: the whole transaction may be tried again. `connection` names the
// connection that raised it (empty for an error made outside a statement).
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& nativeCode = {}, bool retryable = false,
            const QString& connection = {})
        : std::runtime_error(message.toStdString()),
          message_(message),
          nativeCode_(nativeCode),
          connection_(connection),
          retryable_(retryable) {}

    const QString& message() const { return message_; }
    const QString& nativeCode() const { return nativeCode_; }
    bool retryable() const { return retryable_; }
    const QString& connection() const { return connection_; }
    // The statement would have repeated a primary or unique key.
    bool keyClash() const {
        return nativeCode_ == QLatin1String("23505") || nativeCode_ == QLatin1String("1555") ||
               nativeCode_ == QLatin1String("2067");
    }
    // The disk (or the server's) had no room for what the statement wrote.
    bool diskFull() const { return nativeCode_ == QLatin1String("13") || nativeCode_ == QLatin1String("53100"); }

private:
    QString message_;
    QString nativeCode_;
    QString connection_;
    bool retryable_;
};

}  // namespace morva::db
