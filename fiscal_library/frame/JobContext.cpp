/*
 * Carries one job from its start to its failure. Start resets the shared result, opens an INI job
 * file and logs the opening lines; job code then reads its keys through ReadJobKey. Every refusal
 * ends in RaiseLibraryError, which fills the result, logs it and throws JobFailure, so nothing
 * after it in the job runs. The result is held by reference and outlives the context.
 */
#include "fiscal_library/frame/JobContext.h"

#include <filesystem>
#include <stdexcept>

#include "fiscal_library/frame/ProcessLog.h"

namespace fiscora {
namespace {

std::string startLine(const char* title) { return std::string(title) + LibraryVersion; }

}  // namespace

const JobDescription GenerationJob{"---Iniciando creacion de CFD / CFDI---", "---FIN CFD/CFDI---", true, true};
const JobDescription TextGenerationJob{"---Inciando creacion de CFDI---", "---FIN CFDI---", false, true};
const JobDescription StampJob{"---Iniciando Timbrado---", "---FIN TIMBRADO---", true, true};
// Start leaves the original string and seal of an earlier job in place for the kinds that do not
// clear outputs.
const JobDescription CancelJob{"---Iniciando Cancelacion---", "---FIN CANCELACION---", true, false};
const JobDescription ReceiptJob{"---Iniciando Recuperacion del Acuse de Cancelacion---",
                                "---FIN RECUPERACION DE ACUSE DE CANCELACION---", true, false};
const JobDescription BalanceJob{"---Iniciando Consulta de Saldos---", "---FIN CONSULTA DE SALDO---", true, false};
const JobDescription RetrieveJob{"---Iniciando Recuperacion de CFDI---", "---FIN RECUPERACION DE CFDI---", true, false};

const char* ErrorCodeText(std::uint8_t code) {
    static constexpr const char* texts[] = {
        "Proceso realizado con exito",
        "No se encontro el archivo",
        "En el archivo ini faltan datos obligatorios",
        "Problemas al leer el Certificado",
        "El Certificado esta fuera de vigencia",
        "Error al leer la Llave privada, revise su contraseña",
        "Version del CFD invalido",
        "Error General",
    };
    // The code is unsigned, so one bound is enough: 7 gives "Error General", 8 the fallback.
    return code < 8 ? texts[code] : "Otro error no determinado";
}

JobContext::JobContext(JobResult& result, const LibrarySettings& settings, std::string jobPath)
    : result_(result), settings_(settings), jobPath_(std::move(jobPath)) {}

void JobContext::Start(const JobDescription& job) {
    // Failure is the starting assumption: a job body must set the code to 0 itself, or the job
    // reports 7.
    result_.LastErrorCode = 7;
    result_.LastErrorText.clear();
    result_.LastErrorDetail.clear();
    if (job.clearsOutputs) {
        result_.LastOriginalString.clear();
        result_.LastSeal.clear();
    }
    std::error_code ec;
    // With the error_code overload a path that cannot be examined does not throw; it counts as
    // missing and ends in code 1.
    const bool exists = !jobPath_.empty() && std::filesystem::is_regular_file(jobPath_, ec);
    if (job.iniFile && exists) {
        jobFile_ = std::make_unique<morva::IniFile>(jobPath_, settings_.textEncoding);
        jobFile_->writeString("Parametros", "Bitacora", ProcessLog::path().string());
    }
    WriteProcessLog(startLine(job.startLine));
    WriteProcessLog(std::string(job.iniFile ? "Abriendo archivo ini : " : "Abriendo archivo txt : ") + jobPath_);
    // Raised only after both log lines, so the log also names a job file that was not found.
    if (!exists) RaiseLibraryError(1, jobPath_);
}

void JobContext::WriteProcessLog(std::string_view text) { ProcessLog::write(text, settings_.textEncoding); }

void JobContext::RaiseLibraryError(std::uint8_t code, std::string_view detail) {
    // The result is filled before logging because the log write can throw; the code and texts then
    // still reach the caller.
    result_.LastErrorCode = code;
    result_.LastErrorDetail = detail;
    result_.LastErrorText = ErrorCodeText(code);
    WriteProcessLog("ERROR FATAL : " + result_.LastErrorText + " : " + std::string(detail));
    throw JobFailure{};
}

morva::IniFile& JobContext::jobFile() {
    // Reached before Start or in a text job; this exception sets no code, so the result keeps the
    // one it had.
    if (!jobFile_) throw std::logic_error("El trabajo no tiene archivo ini abierto");
    return *jobFile_;
}

std::string JobContext::ReadJobKey(std::string_view section, std::string_view key, bool required, Lexical type) {
    std::string value = jobFile().readString(section, key);
    // An empty value is judged by `required` alone; a filled one must pass both checks even when
    // the key is optional.
    const bool refused = value.empty() ? required : !IsXmlText(value) || !HasLexicalForm(value, type);
    if (refused) RefuseJobKey(section, key);
    return value;
}

void JobContext::RefuseJobKey(std::string_view section, std::string_view key) {
    RaiseLibraryError(2, "\r\n[" + std::string(section) + "]\r\n" + std::string(key) + "= ?");
}

}  // namespace fiscora
