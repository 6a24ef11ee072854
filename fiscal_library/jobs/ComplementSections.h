#pragma once

#include <string>

#include "fiscal_library/binding/XMLNode.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/JobContext.h"

// The complements an INI generation job fills from sections of its own:
// those of one concept, from the concept's section, and those of the whole
// document, each when its section is present.
namespace fiscora {

// `otherChosen`: the concept already holds customs data or a property
// account, so a complement asked for ends the job with code 2.
void FillConceptComplements(JobContext& job, TCFD& document, TXMLNode item, const std::string& section,
                            bool otherChosen);
void FillDocumentComplements(JobContext& job, TCFD& document);

}  // namespace fiscora
