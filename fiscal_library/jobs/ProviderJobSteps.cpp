/*
 * Reads the job file values a provider job needs before it can make a request: the provider, the
 * service with its integrator id, and the document's UUID. A refused value ends the job from
 * inside these steps, so callers go on without checking for errors.
 */
#include "fiscal_library/jobs/ProviderJobSteps.h"

#include <algorithm>
#include <cctype>

namespace fiscora {
namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool isUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace

bool IsMainProviderJob(JobContext& job) {
    // Read as optional here so the log line is written even without a PAC; the required read below
    // then ends the job.
    job.WriteProcessLog("Cargando Datos del PAC : " + upper(job.ReadJobKey("Parametros", "PAC", false)));
    return upper(job.ReadJobKey("Parametros", "PAC", true)) == "ECODEX";
}

ServiceChoice ReadService(JobContext& job) {
    const ProviderSettings& settings = job.settings().providers;
    if (upper(job.ReadJobKey("Ecodex", "Servicio", true)) == "PRODUCCION")
        return {Service::Production, settings.EcodexProductionIntegratorId};
    return {Service::Test, settings.EcodexTestIntegratorId};
}

std::string ReadUuid(JobContext& job, bool required) {
    std::string uuid = job.ReadJobKey("Ecodex", "UUID", required);
    // An empty value passes this check: when the UUID is required, refusing it is left to
    // ReadJobKey.
    if (!uuid.empty() && !isUuid(uuid)) job.RaiseLibraryError(7, "El UUID no es valido : " + uuid);
    return uuid;
}

}  // namespace fiscora
