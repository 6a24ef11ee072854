#pragma once

namespace morva::core {

// How a stored column is typed in and shown.
enum class FieldKind { Text, Integer, Number, Flag };

}  // namespace morva::core
