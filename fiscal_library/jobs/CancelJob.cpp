/*
 * Cancels one stamped invoice with the main provider and then also with the backup, whatever the
 * first one answered. The outcome travels in the job's result: a success from either side sets
 * code 0, and the two error texts end up holding both answers. The backup path also needs the
 * certificate and private key from the job file, which are loaded here as base64 text.
 */
#include <filesystem>

#include "common/PrivateKey.h"
#include "common/X509Certificate.h"
#include "fiscal_library/frame/TextUtils.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/jobs/ProviderJobSteps.h"
#include "fiscal_library/providers/ComercioDigital.h"

namespace fiscora {
namespace {

// Any failure to load becomes an empty text instead of an exception, so that an unusable file
// cannot end a job whose main cancellation has already succeeded. The caller turns the empty text
// into its message.
std::string certificateText(const std::string& path) {
    try {
        return morva::crypto::X509Certificate::fromFile(path).base64();
    } catch (const std::exception&) {
        return {};
    }
}

std::string privateKeyText(const std::string& path, const std::string& password) {
    try {
        const morva::crypto::KeyOpening opening = morva::crypto::PrivateKey::openFile(path, password);
        // A key that does not open with the password gives the same empty text as a file that
        // cannot be read.
        return opening ? opening.key->rsaBase64() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// The receipt goes to the configured folder; a receipt that cannot be
// written is logged and the cancellation keeps its outcome.
void saveReceipt(JobContext& job, const std::string& uuid, const std::string& receipt) {
    const std::filesystem::path path = std::filesystem::path(job.settings().providers.ReceiptFolder) /
                                       ("Acuse de Cancelacion " + uuid + ".xml");
    try {
        SaveTextFile(path, receipt);
    } catch (const std::exception&) {
        job.WriteProcessLog("No se pudo grabar el acuse en " + path.string());
    }
}

// Either provider's cancellation counts: a failure here never takes back
// the main provider's success, whose code 0 stays with the backup's reason
// in both texts.
void cancelWithBackup(JobContext& job, const std::string& mainAnswer) {
    job.WriteProcessLog("Envio de datos para cancelacion con PAC de Respaldo");
    const std::string taxId = job.ReadJobKey("Ecodex", "RFC", true);
    const Service service = ReadService(job).service;
    // Certificate, password and key are read as optional keys, so a missing one shows up as an
    // empty text below and not as a refused job.
    const std::string certificate = certificateText(job.ReadJobKey("Ecodex", "Certificado", false));
    const std::string password = job.ReadJobKey("Ecodex", "ClaveLlave", false);
    const std::string key = privateKeyText(job.ReadJobKey("Ecodex", "LlavePrivada", false), password);
    std::string backupAnswer;
    // The certificate is checked first; when both fail to load, the answer mentions the
    // certificate alone.
    if (certificate.empty()) backupAnswer = "Error al cargar el certificado";
    else if (key.empty()) backupAnswer = "Error al cargar la llave privada";
    // With no success from the main provider there is nothing to preserve, so the job fails with
    // general error 7 and both reasons.
    if (!backupAnswer.empty() && job.result().LastErrorCode != 0)
        job.RaiseLibraryError(7, "Ecodex: " + mainAnswer + "\r\nPAC de Respaldo: " + backupAnswer);
    if (backupAnswer.empty()) {
        const std::string uuid = ReadUuid(job, true);
        const ProviderAnswer backup =
            BackupProvider(job.settings().providers).BackupCancel(service, taxId, uuid, key, certificate);
        // A backup refusal leaves the code alone: it stays 0 after a main success and keeps the
        // earlier failure otherwise. The backup's message is the receipt itself when the
        // cancellation went through and the reason when it did not.
        if (backup.ok) {
            job.result().LastErrorCode = 0;
            saveReceipt(job, uuid, backup.message);
        }
        backupAnswer = backup.message;
    }
    job.WriteProcessLog("Respuesta del PAC de Respaldo : " + backupAnswer);
    job.result().LastErrorText = job.result().LastErrorDetail = "Ecodex: " + mainAnswer +
                                                                "\r\nPAC de Respaldo: " + backupAnswer;
}

}  // namespace

void RunCancelJob(JobContext& job) {
    if (IsMainProviderJob(job)) {
        const ServiceChoice choice = ReadService(job);
        job.WriteProcessLog("Envio de datos para cancelacion con ECODEX");
        const std::string uuid = ReadUuid(job, true);
        const std::string taxId = job.ReadJobKey("Ecodex", "RFC", true);
        const ProviderAnswer main =
            TEcodexEngine(job.settings().providers).CancelUUID(choice.service, taxId, uuid, choice.integratorId);
        // Set on success only; a refusal leaves the code the job already had, which
        // cancelWithBackup then reads to decide whether a local failure is an error.
        if (main.ok) job.result().LastErrorCode = 0;
        job.WriteProcessLog("Respuesta de Ecodex : " + main.message);
        // The main answer is recorded before the backup is tried; cancelWithBackup replaces it
        // with the combined text when it gets to its end.
        job.result().LastErrorText = job.result().LastErrorDetail = main.message;
        cancelWithBackup(job, main.message);
    }
    job.WriteProcessLog(CancelJob.endLine);
}

}  // namespace fiscora
