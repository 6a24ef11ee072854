#include "tests/support/EscapedErrors.h"

namespace morva::test {
namespace {

// The test programs run under the program's application object (TestMain).
app::GuardedApplication& application() { return *static_cast<app::GuardedApplication*>(qApp); }

}  // namespace

EscapedErrors::EscapedErrors()
    : previous_(application().setErrorReport([this](const QString& text) { texts << text; })) {}

EscapedErrors::~EscapedErrors() { application().setErrorReport(std::move(previous_)); }

}  // namespace morva::test
