#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace fiscora {

// The SAT cancellation request for one UUID, signed by the issuer with an
// enveloped XML signature as the last child of `Cancelacion`. The texts are
// the Base64 of the certificate's DER and of the clear RSA key. `Fecha` is
// the local time 604.8 seconds before `now`. Throws morva::crypto::CryptoError
// when the certificate, the key or the signature fails: an unsigned request
// is never built.
std::string BuildCancellationRequest(std::string_view certificateText, std::string_view privateKeyText,
                                     std::string_view taxId, std::string_view uuid,
                                     std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace fiscora
