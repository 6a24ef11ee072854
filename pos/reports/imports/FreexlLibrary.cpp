// The FreeXL functions the .xls reader calls: forwarded to libfreexl, opened
// with the first workbook. Without the library no workbook opens.
#include <freexl.h>

#include "common/LazyLibrary.h"

namespace {

// A named array with static storage, because a string literal cannot be a template argument and
// lazyFunction takes the library's name as one.
constexpr char kSoname[] = MORVA_FREEXL_SONAME;

// Stub is the forwarder itself, passed by reference, so each forwarder gets its own instance of
// lazyFunction. The text in name must spell the same function, since nothing checks the two
// against each other.
template <auto& Stub>
auto* real(const char* name) {
    return morva::lazyFunction<kSoname, Stub>(name);
}

}  // namespace

extern "C" {

int freexl_open(const char* path, const void** xls_handle) {
    auto* const call = real<freexl_open>("freexl_open");
    // Without the library xls_handle is not written, so a caller has to test the result before it
    // uses the handle.
    return call ? call(path, xls_handle) : FREEXL_FILE_NOT_FOUND;
}

int freexl_close(const void* xls_handle) {
    auto* const call = real<freexl_close>("freexl_close");
    // Where the library could not be loaded no handle was ever given out, hence the null-handle
    // code here and in the functions below.
    return call ? call(xls_handle) : FREEXL_NULL_HANDLE;
}

int freexl_get_info(const void* xls_handle, unsigned short what, unsigned int* info) {
    auto* const call = real<freexl_get_info>("freexl_get_info");
    return call ? call(xls_handle, what, info) : FREEXL_NULL_HANDLE;
}

int freexl_get_worksheet_name(const void* xls_handle, unsigned short sheet_index, const char** string) {
    auto* const call = real<freexl_get_worksheet_name>("freexl_get_worksheet_name");
    return call ? call(xls_handle, sheet_index, string) : FREEXL_NULL_HANDLE;
}

int freexl_select_active_worksheet(const void* xls_handle, unsigned short sheet_index) {
    auto* const call = real<freexl_select_active_worksheet>("freexl_select_active_worksheet");
    return call ? call(xls_handle, sheet_index) : FREEXL_NULL_HANDLE;
}

int freexl_worksheet_dimensions(const void* xls_handle, unsigned int* rows, unsigned short* columns) {
    auto* const call = real<freexl_worksheet_dimensions>("freexl_worksheet_dimensions");
    return call ? call(xls_handle, rows, columns) : FREEXL_NULL_HANDLE;
}

int freexl_get_cell_value(const void* xls_handle, unsigned int row, unsigned short column, FreeXL_CellValue* value) {
    auto* const call = real<freexl_get_cell_value>("freexl_get_cell_value");
    // The cell is filled only by the library, so on the error path value keeps what the caller had
    // in it.
    return call ? call(xls_handle, row, column, value) : FREEXL_NULL_HANDLE;
}

}  // extern "C"
