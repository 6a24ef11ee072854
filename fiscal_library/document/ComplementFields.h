#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fiscora {

// The original-string fields of a complement element, as the SAT's
// stylesheet of that complement writes them, raw (not yet normalised); no
// fields for an element that is no complement the library knows (the stamp,
// a customer's own complement), of a version the library does not write, or
// that the original-string stylesheet of the document's version kind (0 to 3)
// does not include.
std::vector<std::string> ComplementFields(const xmlNode* element, std::uint8_t kind);

}  // namespace fiscora
