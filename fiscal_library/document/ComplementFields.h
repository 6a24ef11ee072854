#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace fiscora {

// The original-string fields of a complement element, as the SAT's
// stylesheet of that complement writes them, raw (not yet normalised); no
// fields for an element that is no complement the library knows (the stamp,
// a customer's own complement) or of a version the library does not write.
std::vector<std::string> ComplementFields(const xmlNode* element);

}  // namespace fiscora
