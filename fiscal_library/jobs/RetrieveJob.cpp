/*
 * Fetches a stamped document from the main provider and saves it to the job's XMLDestino. The
 * result code becomes 0 only after the save has returned, and a provider failure ends the job with
 * code 7 and the provider's message. With another provider, nothing is fetched and the result code
 * is not touched.
 */
#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/jobs/ProviderJobSteps.h"

namespace fiscora {

void RunRetrieveJob(JobContext& job) {
    if (IsMainProviderJob(job)) {
        const ServiceChoice choice = ReadService(job);
        job.WriteProcessLog("Envio de comando para recuperar el CFDI");
        // The stamp's transaction id and the UUID are both optional and go to the provider as
        // read, even when empty.
        const std::string stampTransactionId = job.ReadJobKey("Ecodex", "TransaccionID", false);
        const std::string uuid = ReadUuid(job, false);
        const std::string taxId = job.ReadJobKey("Ecodex", "RFC", true);
        const ProviderAnswer document = TEcodexEngine(job.settings().providers)
                                            .RetrieveDocument(choice.service, taxId, FixedTransactionId,
                                                              stampTransactionId, uuid, choice.integratorId);
        if (!document.ok) job.RaiseLibraryError(7, document.message);
        job.WriteProcessLog("CFDI recibido, se va a grabar a disco");
        SaveTextFile(job.ReadJobKey("Parametros", "XMLDestino", true), document.message);
        job.result().LastErrorCode = 0;
    }
    job.WriteProcessLog(RetrieveJob.endLine);
}

}  // namespace fiscora
