// The zint functions the barcodes and invoice QR codes call: forwarded to
// libzint, opened with the first code drawn. Without the library no symbol
// can be made.
#include <zint.h>

#include "common/LazyLibrary.h"

namespace {

constexpr char kSoname[] = MORVA_ZINT_SONAME;

template <auto& Stub>
auto* real(const char* name) {
    return morva::lazyFunction<kSoname, Stub>(name);
}

}  // namespace

extern "C" {

zint_symbol* ZBarcode_Create() {
    auto* const call = real<ZBarcode_Create>("ZBarcode_Create");
    return call ? call() : nullptr;
}

void ZBarcode_Delete(zint_symbol* symbol) {
    if (auto* const call = real<ZBarcode_Delete>("ZBarcode_Delete")) call(symbol);
}

int ZBarcode_Encode(zint_symbol* symbol, const unsigned char* source, int length) {
    auto* const call = real<ZBarcode_Encode>("ZBarcode_Encode");
    return call ? call(symbol, source, length) : ZINT_ERROR_MEMORY;
}

int ZBarcode_Buffer_Vector(zint_symbol* symbol, int rotate_angle) {
    auto* const call = real<ZBarcode_Buffer_Vector>("ZBarcode_Buffer_Vector");
    return call ? call(symbol, rotate_angle) : ZINT_ERROR_MEMORY;
}

int ZBarcode_Encode_and_Print(zint_symbol* symbol, const unsigned char* source, int length, int rotate_angle) {
    auto* const call = real<ZBarcode_Encode_and_Print>("ZBarcode_Encode_and_Print");
    return call ? call(symbol, source, length, rotate_angle) : ZINT_ERROR_MEMORY;
}

}  // extern "C"
