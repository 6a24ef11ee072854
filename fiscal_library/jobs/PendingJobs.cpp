#include <stdexcept>

#include "fiscal_library/jobs/Jobs.h"

// Jobs whose bodies are not part of the library yet: they end as an
// unexpected failure (code 7, empty texts) right after the start of the job.
namespace fiscora {
namespace {
[[noreturn]] void pending(const char* job) { throw std::logic_error(std::string(job) + " no disponible"); }
}  // namespace

void GenerateFromTextJob(JobContext&, const std::string&) { pending("GeneraCFD2"); }

}  // namespace fiscora
