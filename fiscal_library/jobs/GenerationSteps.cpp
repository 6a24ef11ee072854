/*
 * Provides the opening and closing steps of a generation job, and the filling of the general data,
 * issuer and receiver in between. Values arrive through callbacks that take a section and a key,
 * so the filling code does not depend on where the caller keeps them. The document's kind decides
 * which attributes are written and which keys are required. The calls go in order: signing files,
 * header, then the seal, with the caller adding concepts, taxes and complements before sealing.
 * Errors leave through the job or the refuse callback, and the code after them counts on their not
 * returning.
 */
#include "fiscal_library/jobs/GenerationSteps.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "common/X509Certificate.h"
#include "fiscal_library/jobs/PrivateKeyFile.h"

namespace fiscora {
namespace {

// The position in the table is the kind, so "3.0" gives 2, and the order must match the Kind
// constants. The match is on exact text: "3.20" gives nothing.
std::optional<std::uint8_t> versionKind(const std::string& version) {
    static constexpr const char* versions[] = {"2.0", "2.2", "3.0", "3.2"};
    for (std::uint8_t kind = 0; kind < 4; ++kind)
        if (version == versions[kind]) return kind;
    return std::nullopt;
}

// The approval numbers are the only numbers read: not a whole number gives 0.
int wholeNumber(const std::string& text) {
    // Success needs both no error and the whole text used up: "12" gives 12, while "12a" stops at
    // the letter and gives 0. Empty text and a number too large for an int also give 0.
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The moment of an undated document: 172.8 seconds ago, local time.
std::string defaultDate() {
    using namespace std::chrono;
    const std::time_t moment = system_clock::to_time_t(system_clock::now() - milliseconds(172800));
    std::tm local{};
    // localtime_r writes into the caller's own structure, so jobs on several threads do not share
    // a static buffer as they would with localtime.
    localtime_r(&moment, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// With the error code passed in, a lookup that fails, such as in a folder that can't be read,
// gives false and not an exception. The caller can then report it as a missing file with its path.
bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// Read side by side with AddressAttributes: position i in one belongs to position i in the other,
// so an entry added, removed or moved here must change there too.
constexpr const char* AddressKeys[] = {"Calle",      "NoExterior", "NoInterior", "Colonia", "Localidad",
                                       "Referencia", "Municipio",  "Estado",     "Pais",    "CodigoPostal"};
constexpr const char* AddressAttributes[] = {"calle",      "noExterior", "noInterior", "colonia", "localidad",
                                             "referencia", "municipio",  "estado",     "pais",    "codigoPostal"};
constexpr std::size_t CountryKey = 8;
// Stops the build if the list is reordered without correcting CountryKey, which receptor() uses to
// pick out the country.
static_assert(std::string_view(AddressKeys[CountryKey]) == "Pais");

// Fills the three header elements, each method fetching its own node from the document. It keeps
// references to the document and both callbacks, so it must not outlive the call that supplied
// them.
class HeaderFill {
public:
    HeaderFill(TCFD& document, const ReadValue& read, const RefuseValue& refuse)
        : document_(document), read_(read), refuse_(refuse), kind_(document.Kind()) {}

    void comprobante() {
        TXMLNode root = document_.Comprobante();
        const std::string s = "Comprobante";
        // The two CFD versions need a folio and the approval number and year; the CFDI versions
        // take the folio as optional and have no approval data read.
        const bool cfd = is({KindCFD20, KindCFD22});
        const bool withPlace = is({KindCFD22, KindCFDI32});
        root.set("serie", read(s, "Serie"));
        root.set("folio", read(s, "Folio", cfd));
        // Optional, but a date that is given must have the right form; an empty one is replaced by
        // the default moment.
        const std::string date = read(s, "Fecha", false, Lexical::DateTime);
        root.set("fecha", date.empty() ? defaultDate() : date);
        if (cfd)
            for (const auto& [key, attribute] :
                 {std::pair{"NoAprobacion", "noAprobacion"}, std::pair{"AnoAprobacion", "anoAprobacion"}}) {
                // A value that is no whole number, or 0, would leave out an attribute the schema requires.
                const int number = wholeNumber(read(s, key, true));
                // The refusal has to end the job here, or the 0 would go on to setInteger. For
                // example "2O" with a letter O becomes 0 and is refused under its own key.
                if (number == 0) refuse_(s, key);
                root.setInteger(attribute, number);
            }
        root.set("formaDePago", read(s, "FormaDePago", true));
        root.set("condicionesDePago", read(s, "CondicionesDePago"));
        root.set("subTotal", amount(s, "SubTotal", true));
        root.set("descuento", amount(s, "Descuento"));
        root.set("motivoDescuento", read(s, "MotivoDescuento"));
        // For CFD 2.0 these two keys are not even read, so values given for them have no effect
        // there.
        if (kind_ != KindCFD20) {
            root.set("TipoCambio", read(s, "TipoCambio"));
            root.set("Moneda", read(s, "Moneda"));
        }
        root.set("total", amount(s, "Total", true));
        // Read for all four kinds, but required in 2.2 and 3.2 only.
        root.set("metodoDePago", read(s, "MetodoDePago", withPlace));
        root.set("tipoDeComprobante", read(s, "TipoDeComprobante", true));
        if (withPlace) {
            root.set("LugarExpedicion", read(s, "LugarExpedicion", true));
            for (const char* name : {"NumCtaPago", "FolioFiscalOrig", "SerieFolioFiscalOrig"})
                root.set(name, read(s, name));
            root.set("FechaFolioFiscalOrig", read(s, "FechaFolioFiscalOrig", false, Lexical::DateTime));
            root.set("MontoFolioFiscalOrig", amount(s, "MontoFolioFiscalOrig"));
        }
    }

    // The ten keys of an address into `place`, read in their order.
    void address(const std::string& section, TXMLNode place, std::initializer_list<const char*> required) {
        for (std::size_t i = 0; i < std::size(AddressKeys); ++i) {
            bool needed = false;
            // Compared as text, since equal string literals need not share one address.
            for (const char* key : required) needed = needed || std::string_view(key) == AddressKeys[i];
            place.set(AddressAttributes[i], read(section, AddressKeys[i], needed));
        }
    }

    void emisor() {
        TXMLNode emisor = document_.Comprobante().child("Emisor");
        emisor.set("rfc", read("Emisor", "RFC", true));
        emisor.set("nombre", read("Emisor", "Nombre", is({KindCFD20, KindCFDI30})));
        // CFD 2.0 and CFDI 3.0 require the fiscal address.
        if (!read("Emisor", "Pais", is({KindCFD20, KindCFDI30})).empty())
            address("Emisor", emisor.child("DomicilioFiscal"),
                    {"Calle", "Municipio", "Estado", "Pais", "CodigoPostal"});
        // The place of issue is optional in all kinds, and its country, tested here, is the one
        // key it requires.
        if (!read("EmisorExpedidoEn", "Pais").empty())
            address("EmisorExpedidoEn", emisor.child("ExpedidoEn"), {"Pais"});
        if (is({KindCFD22, KindCFDI32}))
            emisor.list("RegimenFiscal").Add().set("Regimen", read("Emisor", "Regimen", true));
    }

    // The address is read into an array before its element is touched, because whether the element
    // is wanted is known only after all ten keys. With Estado alone, the country is refused; with
    // all ten empty, only rfc and nombre are set.
    void receptor() {
        TXMLNode receptor = document_.Comprobante().child("Receptor");
        receptor.set("rfc", read("Receptor", "RFC", true));
        receptor.set("nombre", read("Receptor", "Nombre"));
        // An empty Domicilio would add a field to the SAT's original string
        // that ours lacks: the element comes only with a value for it, and
        // then with the country the schema requires.
        std::string values[std::size(AddressKeys)];
        bool any = false;
        for (std::size_t i = 0; i < std::size(AddressKeys); ++i) {
            values[i] = read("Receptor", AddressKeys[i]);
            any = any || !values[i].empty();
        }
        if (!any) return;
        if (values[CountryKey].empty()) refuse_("Receptor", AddressKeys[CountryKey]);
        TXMLNode place = receptor.child("Domicilio");
        // Writes the values already read, so each key is read once.
        for (std::size_t i = 0; i < std::size(AddressKeys); ++i) place.set(AddressAttributes[i], values[i]);
    }

private:
    bool is(std::initializer_list<std::uint8_t> kinds) const {
        for (const std::uint8_t kind : kinds)
            if (kind == kind_) return true;
        return false;
    }
    // Supplies the default arguments, which a call through std::function cannot have, so that
    // plain optional text needs just a section and a key.
    std::string read(const std::string& section, const std::string& key, bool required = false,
                     Lexical type = Lexical::Text) {
        return read_(section, key, required, type);
    }
    std::string amount(const std::string& section, const std::string& key, bool required = false) {
        return read(section, key, required, Lexical::Decimal);
    }

    TCFD& document_;
    // These refer to the caller's function objects and do not copy them; FillHeader keeps this
    // object within its own call, while its arguments are alive.
    const ReadValue& read_;
    const RefuseValue& refuse_;
    std::uint8_t kind_;
};

}  // namespace

std::optional<std::uint8_t> KindOfVersion(const std::string& version) { return versionKind(version); }

SigningFiles OpenSigningFiles(JobContext& job, const std::string& certificatePath,
                              const std::function<std::string()>& readKeyPath, const std::string& keyPassword) {
    job.WriteProcessLog("Abriendo Certificado : " + certificatePath);
    // Checked before parsing, so a missing file is reported with code 1 and its path and does not
    // reach fromFile.
    if (!exists(certificatePath)) job.RaiseLibraryError(1, certificatePath);
    auto certificate = morva::crypto::X509Certificate::fromFile(certificatePath);
    // Asked for only now, so a missing key path is reported after any trouble with the
    // certificate.
    const std::string keyPath = readKeyPath();
    job.WriteProcessLog("Abriendo Llave Privada : " + keyPath);
    if (!exists(keyPath)) job.RaiseLibraryError(1, keyPath);
    // The password goes along with the job's text encoding, which tells the loader how to take its
    // bytes. An empty result means the key did not open, and must be caught before the dereference
    // in the return.
    auto key = LoadKeyFromDERFile(keyPath, keyPassword, job.settings().textEncoding);
    if (!key) job.RaiseLibraryError(5, keyPath);
    return {std::move(certificate), std::move(*key)};
}

// Each log line is written before its step, so when a value is refused the log shows which part
// was being filled. The job serves for logging here; the values come through `read`.
void FillHeader(JobContext& job, TCFD& document, const ReadValue& read, const RefuseValue& refuse) {
    HeaderFill fill(document, read, refuse);
    job.WriteProcessLog("Insertando datos generales");
    fill.comprobante();
    job.WriteProcessLog("Insertando datos del Emisor");
    fill.emisor();
    job.WriteProcessLog("Insertando datos del Receptor");
    fill.receptor();
}

void SealSaveAndExport(JobContext& job, TCFD& document, const SigningFiles& signing,
                       const std::function<std::string()>& readDestination, const char* endLine) {
    job.WriteProcessLog("Creando sello digital");
    // Seal reports through text: "OK" is success, and anything else is the message that goes out
    // with code 3. It must run after the document is completely filled and before the save, so
    // that the file contains the seal.
    if (const std::string message = document.Seal(signing.certificate, signing.key); message != "OK")
        job.RaiseLibraryError(3, message);

    job.WriteProcessLog("Exportando el XML a disco");
    document.SaveToFile(readDestination());

    job.WriteProcessLog("Exportando variables CadenaOriginal y Sello");
    job.result().LastOriginalString = document.GetOriginalString();
    // The seal is read back from the document's root, and is left empty if the attribute is
    // absent.
    job.result().LastSeal = document.Comprobante().attribute("sello").value_or("");

    // Set after sealing, saving and exporting have all returned, so a step that ends the job early
    // does not leave the success code behind from here.
    job.result().LastErrorCode = 0;
    job.WriteProcessLog(endLine);
}

}  // namespace fiscora
