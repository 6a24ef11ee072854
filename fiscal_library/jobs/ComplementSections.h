#pragma once

#include <string>

#include "fiscal_library/binding/XMLNode.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/JobContext.h"

// The complements an INI generation job fills from sections of its own:
// those of one concept, from the concept's section, and those of the whole
// document, each when its section is present.
namespace fiscora {

void FillConceptComplements(JobContext& job, TCFD& document, TXMLNode item, const std::string& section);
void FillDocumentComplements(JobContext& job, TCFD& document);

}  // namespace fiscora
