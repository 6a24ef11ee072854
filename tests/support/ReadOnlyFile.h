#pragma once

#include <QString>

namespace morva::test {

// Makes a file one the process cannot write, or writable again. The
// superuser ignores file modes, so it gets the immutable attribute instead.
bool setReadOnly(const QString& file, bool readOnly);

}  // namespace morva::test
