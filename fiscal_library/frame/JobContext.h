#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/IniFile.h"
#include "fiscal_library/frame/Settings.h"
#include "fiscal_library/frame/ValueCheck.h"

namespace fiscora {

inline constexpr const char* LibraryVersion = "Fiscora V2.1 vig. 170201";

// What the last job left for the caller (UTF-8 inside the library).
struct JobResult {
    std::uint8_t LastErrorCode = 7;
    std::string LastErrorText;
    std::string LastErrorDetail;
    std::string LastOriginalString;
    std::string LastSeal;
};

// The exact text of an error code; "Otro error no determinado" outside 0-7.
const char* ErrorCodeText(std::uint8_t code);

// How a job ends after RaiseLibraryError; the export wrapper only sees that it failed.
struct JobFailure {};

// The fixed lines and habits of one kind of job.
struct JobDescription {
    const char* startLine;
    const char* endLine;
    bool iniFile;        // INI job file (else the line text job file)
    bool clearsOutputs;  // also clears the original string and the seal
};

extern const JobDescription GenerationJob;      // GeneraCFD, GeneraCFDExt
extern const JobDescription TextGenerationJob;  // GeneraCFD2
extern const JobDescription StampJob;           // TimbrarCFD, TimbrarCFDExt
extern const JobDescription CancelJob;          // CancelarCFD, CancelarCFDExt
extern const JobDescription ReceiptJob;         // RecuperaAcuseCancelacion
extern const JobDescription BalanceJob;         // ConsultaSaldo
extern const JobDescription RetrieveJob;        // RecuperarCFD

// One running job: its file, its result state, the log and error reporting.
class JobContext {
public:
    JobContext(JobResult& result, const LibrarySettings& settings, std::string jobPath);

    JobResult& result() { return result_; }
    const LibrarySettings& settings() const { return settings_; }
    const std::string& jobPath() const { return jobPath_; }

    // The start every job makes: resets the result, writes `Bitacora` into an
    // INI job file, logs the start and the file, fails with code 1 when the
    // job file does not exist.
    void Start(const JobDescription& job);

    void WriteProcessLog(std::string_view text);
    // Sets code, text and detail, logs "ERROR FATAL : text : detail" and ends the job.
    [[noreturn]] void RaiseLibraryError(std::uint8_t code, std::string_view detail);

    // The open INI job file (after Start).
    morva::IniFile& jobFile();
    // A key of the job file; required and empty ends the job with code 2, and
    // so does a value that is not XML text or not of the lexical `type`.
    std::string ReadJobKey(std::string_view section, std::string_view key, bool required, Lexical type = Lexical::Text);
    // Ends the job with code 2 naming the key: CR LF, [section], CR LF, key= ?
    [[noreturn]] void RefuseJobKey(std::string_view section, std::string_view key);

private:
    JobResult& result_;
    const LibrarySettings& settings_;
    std::string jobPath_;
    std::unique_ptr<morva::IniFile> jobFile_;
};

}  // namespace fiscora
