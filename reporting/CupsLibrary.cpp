// The CUPS functions the ticket printer calls: forwarded to libcups, opened
// with the first ticket sent to a queue. Without the library no job starts,
// and the last error says why the library did not open.
#include "reporting/CupsLibrary.h"

#include <cups/cups.h>

#include "common/LazyLibrary.h"

namespace {

constexpr char kSoname[] = MORVA_CUPS_SONAME;

template <auto& Stub>
auto* real(const char* name) {
    return morva::lazyFunction<kSoname, Stub>(name);
}

}  // namespace

morva::LazyLibrary& morva::report::cupsLibrary() { return morva::lazyLibrary<kSoname>(); }

extern "C" {

int cupsCreateJob(http_t* http, const char* name, const char* title, int num_options, cups_option_t* options) {
    auto* const call = real<cupsCreateJob>("cupsCreateJob");
    return call ? call(http, name, title, num_options, options) : 0;
}

http_status_t cupsStartDocument(http_t* http, const char* name, int job_id, const char* docname, const char* format,
                                int last_document) {
    auto* const call = real<cupsStartDocument>("cupsStartDocument");
    return call ? call(http, name, job_id, docname, format, last_document) : HTTP_STATUS_ERROR;
}

http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length) {
    auto* const call = real<cupsWriteRequestData>("cupsWriteRequestData");
    return call ? call(http, buffer, length) : HTTP_STATUS_ERROR;
}

ipp_status_t cupsFinishDocument(http_t* http, const char* name) {
    auto* const call = real<cupsFinishDocument>("cupsFinishDocument");
    return call ? call(http, name) : IPP_STATUS_ERROR_INTERNAL;
}

ipp_status_t cupsCancelJob2(http_t* http, const char* name, int job_id, int purge) {
    auto* const call = real<cupsCancelJob2>("cupsCancelJob2");
    return call ? call(http, name, job_id, purge) : IPP_STATUS_ERROR_INTERNAL;
}

const char* cupsLastErrorString() {
    auto* const call = real<cupsLastErrorString>("cupsLastErrorString");
    return call ? call() : morva::report::cupsLibrary().failure().c_str();
}

}  // extern "C"
