#include <filesystem>

#include "common/PrivateFiles.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/jobs/ProviderJobSteps.h"
#include "fiscal_library/providers/ComercioDigital.h"
#include "fiscal_library/providers/DocumentText.h"

namespace fiscora {
namespace {

// The UUID of the document's stamp, for messages; "" when it cannot be read.
std::string stampUuid(TCFD& document) {
    try {
        return document.HasStamp() ? document.Timbre().Root().get("UUID") : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// Saves the stamped document before anything else is read from it, so a
// stamp the provider has made is on disk whatever fails afterwards; then
// keeps the stamp's original string and SAT seal. A stamp that cannot be
// saved is reported with its UUID, so the caller can still fetch the
// document from the provider.
void exportStamped(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Exportando resultados: XML, Cadena del timbre y SelloSAT");
    const std::string destination = job.ReadJobKey("Parametros", "XMLDestino", true);
    try {
        document.SaveToFile(destination);
    } catch (const std::exception&) {
        job.RaiseLibraryError(
            7, "No se pudo grabar el CFDI timbrado en " + destination + " ; UUID : " + stampUuid(document));
    }
    std::string originalString, satSeal;
    try {
        originalString = document.GetStampOriginalString();  // loads Timbre()
        satSeal = document.Timbre().Root().get("selloSAT");
    } catch (const std::exception&) {
        job.RaiseLibraryError(7, "El CFDI timbrado se grabo en " + destination +
                                     " pero no se pudo leer su timbre ; UUID : " + stampUuid(document));
    }
    job.result().LastOriginalString = originalString;
    job.result().LastSeal = satSeal;
    job.result().LastErrorCode = 0;
}

// A stamped text that no longer loads is written as it came, never dropped.
[[noreturn]] void keepUnreadableStamp(JobContext& job, const std::string& stampedText) {
    const std::string destination = job.ReadJobKey("Parametros", "XMLDestino", true);
    try {
        morva::privatefiles::writeFile(destination, stampedText);
    } catch (const std::filesystem::filesystem_error&) {
        job.RaiseLibraryError(7, "El CFDI fue timbrado pero no se pudo grabar en " + destination);
    }
    job.RaiseLibraryError(7,
                          "El CFDI fue timbrado pero la respuesta del PAC no se pudo leer; se grabo tal como "
                          "llego en " +
                              destination);
}

// The backup provider answers with the stamp element, or with the whole
// stamped document, whose stamp is then taken.
bool loadStamp(TCFD& document, const std::string& reply) {
    try {
        TCFD stamped(KindCFDI32);
        if (stamped.LoadFromXML(reply)) {
            if (!stamped.HasStamp()) return false;
            document.Timbre().LoadXML(stamped.Timbre().Root().xml());
        } else {
            document.Timbre().LoadXML(reply);
        }
        return !document.Timbre().Root().get("UUID").empty();
    } catch (const std::exception&) {
        return false;
    }
}

void stampWithBackup(JobContext& job, TCFD& document, const std::string& mainMessage) {
    job.WriteProcessLog("Error de Timbrado con Ecodex >>" + mainMessage);
    job.WriteProcessLog("Envio de CFDI para timbrado con PAC de Respaldo");
    const std::string taxId = IssuerTaxId(document);
    const Service service = ReadService(job).service;
    const ProviderAnswer backup = BackupProvider(job.settings().providers).BackupStamp(service, document, taxId);
    if (!backup.ok) job.RaiseLibraryError(7, "Ecodex: " + mainMessage + "\r\nPAC de Respaldo: " + backup.message);
    job.WriteProcessLog("Se obtuvo un Timbre, se procedera a insertarlo en el CFDI\r\n" + backup.message);
    if (!loadStamp(document, backup.message))
        job.RaiseLibraryError(7, "Ecodex: " + mainMessage + "\r\nPAC de Respaldo: " + backup.message);
    document.AddTimbreFiscalDigital();
    MoveAddendaLast(document);
    exportStamped(job, document);
}

}  // namespace

void RunStampJob(JobContext& job) {
    job.WriteProcessLog("Creando objeto CFDI");
    TCFD document(KindCFDI30);
    job.WriteProcessLog("Cargando CFDI de disco : " + job.ReadJobKey("Parametros", "XMLDestino", false));
    if (!document.LoadFromFile(job.ReadJobKey("Parametros", "XMLDestino", true)))
        job.RaiseLibraryError(7, "No fue posible cargar el CFDI para timbrar");
    if (!IsMainProviderJob(job))
        job.RaiseLibraryError(7, "Esta libreria no timbra con el PAC " + job.ReadJobKey("Parametros", "PAC", true));
    const ServiceChoice choice = ReadService(job);
    const std::string taxId = job.ReadJobKey("Ecodex", "RFC", true);
    const std::string transactionId = job.ReadJobKey("Ecodex", "TransaccionID", true);
    const StampAnswer answer = TEcodexEngine(job.settings().providers)
                                   .StampXML(choice.service, document, taxId, transactionId, choice.integratorId);
    if (answer.ok && !answer.reloaded) keepUnreadableStamp(job, answer.stampedText);
    if (answer.ok) exportStamped(job, document);
    else stampWithBackup(job, document, answer.message);
    job.WriteProcessLog(StampJob.endLine);
}

}  // namespace fiscora
