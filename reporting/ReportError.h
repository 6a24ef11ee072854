#pragma once

#include <QString>
#include <stdexcept>

namespace morva::report {

// Any failure of the report engine, with the Spanish text shown to the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace morva::report
