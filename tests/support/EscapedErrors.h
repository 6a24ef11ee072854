#pragma once

#include <QStringList>

#include "pos/app/GuardedApplication.h"

namespace morva::test {

// While it lives, the text of an error that escapes an event handler is kept
// here (what the program shows in its error box) instead of failing the test.
class EscapedErrors {
public:
    EscapedErrors();
    ~EscapedErrors();
    EscapedErrors(const EscapedErrors&) = delete;
    EscapedErrors& operator=(const EscapedErrors&) = delete;

    QStringList texts;

private:
    app::GuardedApplication::ErrorReport previous_;
};

}  // namespace morva::test
