// The sixteen C exports of libFiscora.so. Each holds the library's mutex;
// nothing thrown inside a job gets past Library::RunJob.
#include "fiscora.h"

#include <mutex>

#include "fiscal_library/frame/Library.h"
#include "fiscal_library/jobs/Jobs.h"

using namespace fiscora;

namespace {

using Lock = std::lock_guard<std::mutex>;

// Converts the caller's path and hands the job to RunJob. The mutex must already be held, as this
// function does not take it, and the call belongs inside guarded because the conversion comes
// before RunJob's own handling.
unsigned char run(Library& library, const JobDescription& job, const char* jobPath,
                  const std::function<void(JobContext&)>& body) {
    return library.RunJob(job, library.fromCaller(jobPath), body);
}

// Conversions of arguments may throw (out of memory): no exception leaves an export.
template <typename Call>
unsigned char guarded(Call call) noexcept {
    // The catch-all covers what RunJob cannot: setting up the library, taking the lock, copying
    // the password and filling output buffers. Unwinding releases the lock before the code is
    // returned.
    try {
        return call();
    } catch (...) {
        // On this path an Ext export may not have reached its CopyOut calls, so the caller's
        // buffers can be left as they were.
        return 7;
    }
}

// A text getter; "" if the library could not even be set up.
const char* published(const char* (Library::*getter)() const) noexcept {
    try {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        // The pointer to member picks the text, which lets the four getters at the end share one
        // locked and guarded body.
        return (library.*getter)();
    } catch (...) {
        return "";
    }
}

}  // namespace

extern "C" {

unsigned char GeneraCFD(const char* jobIni, const char* keyPassword) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        // A null password is taken as an empty one, since a std::string must not be built from a
        // null pointer.
        const std::string password = keyPassword ? keyPassword : "";
        return run(library, GenerationJob, jobIni, [&](JobContext& job) { GenerateFromIniJob(job, password); });
    });
}

unsigned char GeneraCFDExt(const char* jobIni, const char* keyPassword, char* originalString, char* seal,
                           char* errorText, char* errorDetail) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        const std::string password = keyPassword ? keyPassword : "";
        // The code is kept in a variable because the texts are copied out after the job, whether
        // it succeeded or failed.
        const unsigned char code = run(library, GenerationJob, jobIni,
                                       [&](JobContext& job) { GenerateFromIniJob(job, password); });
        // The copies are made under the same lock as the job. With separate calls to the getters,
        // another thread could run a job in between and replace the texts.
        library.CopyOut(originalString, library.OriginalString());
        library.CopyOut(seal, library.Seal());
        library.CopyOut(errorText, library.ErrorText());
        library.CopyOut(errorDetail, library.ErrorDetail());
        return code;
    });
}

// Works like GeneraCFD, but with the text job description and GenerateFromTextJob in place of the
// INI pair.
unsigned char GeneraCFD2(const char* jobTxt, const char* keyPassword) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        const std::string password = keyPassword ? keyPassword : "";
        return run(library, TextGenerationJob, jobTxt, [&](JobContext& job) { GenerateFromTextJob(job, password); });
    });
}

unsigned char TimbrarCFD(const char* jobIni) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        // RunStampJob needs nothing besides the job context, so it is passed as the body without a
        // lambda.
        return run(library, StampJob, jobIni, RunStampJob);
    });
}

unsigned char TimbrarCFDExt(const char* jobIni, char* stampOriginalString, char* satSeal, char* errorText,
                            char* errorDetail) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        const unsigned char code = run(library, StampJob, jobIni, RunStampJob);
        // A stamp job publishes through the same two slots as a generation job, so OriginalString
        // and Seal now hold the stamp's values. CadenaOriginal and SelloDigital read these slots
        // too.
        library.CopyOut(stampOriginalString, library.OriginalString());
        library.CopyOut(satSeal, library.Seal());
        library.CopyOut(errorText, library.ErrorText());
        library.CopyOut(errorDetail, library.ErrorDetail());
        return code;
    });
}

unsigned char CancelarCFD(const char* jobIni) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        return run(library, CancelJob, jobIni, RunCancelJob);
    });
}

// A cancellation hands back only the two error texts; it has no buffers for an original string or
// a seal.
unsigned char CancelarCFDExt(const char* jobIni, char* errorText, char* errorDetail) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        const unsigned char code = run(library, CancelJob, jobIni, RunCancelJob);
        library.CopyOut(errorText, library.ErrorText());
        library.CopyOut(errorDetail, library.ErrorDetail());
        return code;
    });
}

unsigned char RecuperaAcuseCancelacion(const char* jobIni) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        return run(library, ReceiptJob, jobIni, RunReceiptJob);
    });
}

unsigned char ConsultaSaldo(const char* jobIni) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        return run(library, BalanceJob, jobIni, RunBalanceJob);
    });
}

unsigned char RecuperarCFD(const char* jobIni) {
    return guarded([&] {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        return run(library, RetrieveJob, jobIni, RunRetrieveJob);
    });
}

// Returns the constant directly, without setting up the library or waiting for a running job.
const char* FiscoraVersion(void) { return LibraryVersion; }

// Gives 1 when the password opens the key and 0 when it does not, but 7 from guarded if the check
// itself threw, so callers should compare with 1 and not just test for non-zero. It does not go
// through RunJob.
unsigned char PruebaClaveDeLlavePrivada(const char* keyFile, const char* password) {
    return guarded([&]() -> unsigned char {
        Library& library = TheLibrary();
        Lock lock(library.mutex());
        return TestPrivateKeyPassword(library.fromCaller(keyFile), password ? password : "",
                                      library.settings().textEncoding)
                   ? 1
                   : 0;
    });
}

// Each getter reads the library's current text, so it should be called before another job is
// started.
const char* GetError(void) { return published(&Library::ErrorText); }
const char* GetErrorExt(void) { return published(&Library::ErrorDetail); }
const char* CadenaOriginal(void) { return published(&Library::OriginalString); }
const char* SelloDigital(void) { return published(&Library::Seal); }

}  // extern "C"
