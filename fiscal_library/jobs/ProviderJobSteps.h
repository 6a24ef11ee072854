#pragma once

#include <string>

#include "fiscal_library/frame/JobContext.h"
#include "fiscal_library/providers/Ecodex.h"

// Steps the provider jobs share.
namespace fiscora {

// Logs the job file's `PAC` and tells whether it names the main provider
// (ECODEX in any letter case); a missing `PAC` ends the job with code 2.
bool IsMainProviderJob(JobContext& job);

// [Ecodex] Servicio (required): production for "PRODUCCION" in any letter
// case, else the test services; with the integrator id of that service.
struct ServiceChoice {
    Service service;
    std::string integratorId;
};
ServiceChoice ReadService(JobContext& job);

// [Ecodex] UUID in its 8-4-4-4-12 hexadecimal form, since it goes into
// requests and file names; anything else ends the job with code 7 before a
// request is made. An optional UUID may be empty.
std::string ReadUuid(JobContext& job, bool required);

}  // namespace fiscora
