#pragma once

#include <string>
#include <string_view>

namespace morva::invoicing {

// A value as the original string takes it: bars removed, CR, LF and tabs
// turned into blanks, trimmed, runs of blanks collapsed.
std::string LimpiaCampo(std::string_view sTexto);

// The SAT's original string, built value by value in the SAT's order.
class OriginalString {
public:
    // Appends the cleaned value and "|"; a blank value leaves no trace.
    void AgregarACadenaOriginal(std::string_view valor);
    // The finished string: one more "|".
    std::string closed() const { return text_ + "|"; }
    const std::string& text() const { return text_; }

private:
    std::string text_ = "||";
};

// The printed string of a TFD 1.1 stamp.
std::string stampString11(const std::string& uuid, const std::string& fechaTimbrado, const std::string& selloCfd,
                          const std::string& rfcProvCertif, const std::string& noCertificadoSat);

}  // namespace morva::invoicing
