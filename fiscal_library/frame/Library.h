#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "fiscal_library/frame/JobContext.h"
#include "fiscal_library/frame/Settings.h"

namespace fiscora {

// The state behind the exports: the last job's result, the texts handed to
// the caller in the boundary encoding, and the one mutex every export holds.
class Library {
public:
    explicit Library(LibrarySettings settings);

    std::mutex& mutex() { return mutex_; }
    const LibrarySettings& settings() const { return settings_; }
    const JobResult& result() const { return result_; }
    // Folder of the executable that loaded the library, ending in "/".
    const std::string& ProgramFolder() const { return programFolder_; }

    // Caller text (null reads as "") to UTF-8.
    std::string fromCaller(const char* text) const;

    // The job wrapper: starts the job, runs the body, swallows every failure,
    // publishes the texts and returns the code. Caller holds mutex().
    std::uint8_t RunJob(const JobDescription& job, const std::string& jobPath,
                        const std::function<void(JobContext&)>& body);

    // The published texts, valid until the next job.
    const char* ErrorText() const { return published_.errorText.c_str(); }
    const char* ErrorDetail() const { return published_.errorDetail.c_str(); }
    const char* OriginalString() const { return published_.originalString.c_str(); }
    const char* Seal() const { return published_.seal.c_str(); }

    // Copies a published text into a caller buffer whose signed 32-bit
    // capacity in bytes sits in the 4 bytes before it; writes the copied
    // length in bytes there. Under UTF-8 the copy ends on a character
    // boundary. A null buffer is skipped.
    void CopyOut(char* buffer, const char* text) const;

private:
    void publish();

    std::mutex mutex_;
    LibrarySettings settings_;
    JobResult result_;
    std::string programFolder_;
    struct {
        std::string errorText, errorDetail, originalString, seal;
    } published_;
};

// The library of this process, created on first use from the settings file.
Library& TheLibrary();

}  // namespace fiscora
