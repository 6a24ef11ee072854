/*
 * Fetches the cancellation receipt of one UUID from the main provider and writes it to the job's
 * XMLDestino. Service, UUID and RFC are read before the request, so a refused value ends the job
 * without one. With another provider, the job only writes its end line.
 */
#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/jobs/ProviderJobSteps.h"

namespace fiscora {

void RunReceiptJob(JobContext& job) {
    if (IsMainProviderJob(job)) {
        const ServiceChoice choice = ReadService(job);
        job.WriteProcessLog("Envio de datos para Recuperar el Acuse de Cancelacion");
        const std::string uuid = ReadUuid(job, true);
        const std::string taxId = job.ReadJobKey("Ecodex", "RFC", true);
        const ProviderAnswer receipt = TEcodexEngine(job.settings().providers)
                                           .GetCancellationReceipt(choice.service, taxId, uuid, choice.integratorId);
        // The message is the error text on failure and the receipt itself on success.
        if (!receipt.ok) job.RaiseLibraryError(7, receipt.message);
        const std::string destination = job.ReadJobKey("Parametros", "XMLDestino", true);
        job.WriteProcessLog("Recuperacion exitoso, se va a grabar en \"" + destination + "\"");
        SaveTextFile(destination, receipt.message);
        job.result().LastErrorCode = 0;
    }
    job.WriteProcessLog(ReceiptJob.endLine);
}

}  // namespace fiscora
