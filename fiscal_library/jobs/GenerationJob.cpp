// The INI generation job behind GeneraCFD and GeneraCFDExt: certificate and
// key, the document filled section by section, sealed, saved, and its
// original string and seal left for the caller.
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>

#include "common/X509Certificate.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/jobs/ComplementSections.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/jobs/PrivateKeyFile.h"

namespace fiscora {
namespace {

std::optional<std::uint8_t> kindOfVersion(const std::string& version) {
    static constexpr const char* versions[] = {"2.0", "2.2", "3.0", "3.2"};
    for (std::uint8_t kind = 0; kind < 4; ++kind)
        if (version == versions[kind]) return kind;
    return std::nullopt;
}

// The approval numbers are the only numbers read: not a whole number gives 0.
int wholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The moment of an undated document: 172.8 seconds ago, local time.
std::string defaultDate() {
    using namespace std::chrono;
    const std::time_t moment = system_clock::to_time_t(system_clock::now() - milliseconds(172800));
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

constexpr const char* AddressKeys[] = {"Calle",     "NoExterior", "NoInterior", "Colonia", "Localidad",
                                       "Referencia", "Municipio", "Estado",     "Pais",    "CodigoPostal"};
constexpr const char* AddressAttributes[] = {"calle",      "noExterior", "noInterior", "colonia", "localidad",
                                             "referencia", "municipio",  "estado",     "pais",    "codigoPostal"};

class IniGeneration {
public:
    IniGeneration(JobContext& job, std::uint8_t kind) : job_(job), kind_(kind), document_(kind) {}

    void fill() {
        job_.WriteProcessLog("Insertando datos generales");
        comprobante();
        job_.WriteProcessLog("Insertando datos del Emisor");
        emisor();
        job_.WriteProcessLog("Insertando datos del Receptor");
        receptor();
        job_.WriteProcessLog("Insertando conceptos");
        conceptos();
        job_.WriteProcessLog("Insertando impuestos");
        impuestos();
        FillDocumentComplements(job_, document_);
    }

    TCFD& document() { return document_; }

private:
    bool is(std::initializer_list<std::uint8_t> kinds) const {
        for (const std::uint8_t kind : kinds)
            if (kind == kind_) return true;
        return false;
    }
    // Values are checked against the lexical type the SAT's schemas give
    // their attribute (the same in the four versions).
    std::string read(const std::string& section, const std::string& key, bool required = false,
                     Lexical type = Lexical::Text) {
        return job_.ReadJobKey(section, key, required, type);
    }
    std::string amount(const std::string& section, const std::string& key, bool required = false) {
        return read(section, key, required, Lexical::Decimal);
    }
    bool hasSection(const std::string& section) { return job_.jobFile().sectionExists(section); }
    bool hasKey(const std::string& section, const std::string& key) { return job_.jobFile().hasKey(section, key); }

    void comprobante() {
        TXMLNode root = document_.Comprobante();
        const std::string s = "Comprobante";
        const bool cfd = is({KindCFD20, KindCFD22});
        const bool withPlace = is({KindCFD22, KindCFDI32});
        root.set("serie", read(s, "Serie"));
        root.set("folio", read(s, "Folio", cfd));
        const std::string date = read(s, "Fecha", false, Lexical::DateTime);
        root.set("fecha", date.empty() ? defaultDate() : date);
        if (cfd) {
            root.setInteger("noAprobacion", wholeNumber(read(s, "NoAprobacion", true)));
            root.setInteger("anoAprobacion", wholeNumber(read(s, "AnoAprobacion", true)));
        }
        root.set("formaDePago", read(s, "FormaDePago", true));
        root.set("condicionesDePago", read(s, "CondicionesDePago"));
        root.set("subTotal", amount(s, "SubTotal", true));
        root.set("descuento", amount(s, "Descuento"));
        root.set("motivoDescuento", read(s, "MotivoDescuento"));
        if (kind_ != KindCFD20) {
            root.set("TipoCambio", read(s, "TipoCambio"));
            root.set("Moneda", read(s, "Moneda"));
        }
        root.set("total", amount(s, "Total", true));
        root.set("metodoDePago", read(s, "MetodoDePago", withPlace));
        root.set("tipoDeComprobante", read(s, "TipoDeComprobante", true));
        if (withPlace) {
            root.set("LugarExpedicion", read(s, "LugarExpedicion", true));
            for (const char* name : {"NumCtaPago", "FolioFiscalOrig", "SerieFolioFiscalOrig"}) root.set(name, read(s, name));
            root.set("FechaFolioFiscalOrig", read(s, "FechaFolioFiscalOrig", false, Lexical::DateTime));
            root.set("MontoFolioFiscalOrig", amount(s, "MontoFolioFiscalOrig"));
        }
    }

    // The ten keys of an address into `place`, read in their order.
    void address(const std::string& section, TXMLNode place, std::initializer_list<const char*> required) {
        for (std::size_t i = 0; i < std::size(AddressKeys); ++i) {
            bool needed = false;
            for (const char* key : required) needed = needed || std::string_view(key) == AddressKeys[i];
            place.set(AddressAttributes[i], read(section, AddressKeys[i], needed));
        }
    }

    void emisor() {
        TXMLNode emisor = document_.Comprobante().child("Emisor");
        emisor.set("rfc", read("Emisor", "RFC", true));
        emisor.set("nombre", read("Emisor", "Nombre", is({KindCFD20, KindCFDI30})));
        if (!read("Emisor", "Pais").empty())
            address("Emisor", emisor.child("DomicilioFiscal"), {"Calle", "Municipio", "Estado", "Pais", "CodigoPostal"});
        if (!read("EmisorExpedidoEn", "Pais").empty())
            address("EmisorExpedidoEn", emisor.child("ExpedidoEn"), {"Pais"});
        if (is({KindCFD22, KindCFDI32}))
            emisor.list("RegimenFiscal").Add().set("Regimen", read("Emisor", "Regimen", true));
    }

    void receptor() {
        TXMLNode receptor = document_.Comprobante().child("Receptor");
        receptor.set("rfc", read("Receptor", "RFC", true));
        receptor.set("nombre", read("Receptor", "Nombre"));
        // An empty Domicilio would add a field to the SAT's original string
        // that ours lacks: the element comes only with a value for it.
        std::string values[std::size(AddressKeys)];
        bool any = false;
        for (std::size_t i = 0; i < std::size(AddressKeys); ++i) {
            values[i] = read("Receptor", AddressKeys[i]);
            any = any || !values[i].empty();
        }
        if (!any) return;
        TXMLNode place = receptor.child("Domicilio");
        for (std::size_t i = 0; i < std::size(AddressKeys); ++i) place.set(AddressAttributes[i], values[i]);
    }

    void customs(TXMLNode item, const std::string& section, const std::string& suffix) {
        TXMLNode data = item.list("InformacionAduanera").Add();
        data.set("numero", read(section, "AduanaNumero" + suffix, true));
        data.set("fecha", read(section, "AduanaFecha" + suffix, true, Lexical::Date));
        data.set("aduana", read(section, "Aduana" + suffix, is({KindCFD20, KindCFDI30})));
    }

    void conceptos() {
        TXMLNode concepts = document_.Comprobante().child("Conceptos");
        for (int n = 1; hasSection("Concepto" + std::to_string(n)); ++n) {
            const std::string s = "Concepto" + std::to_string(n);
            TXMLNode item = concepts.items().Add();
            item.set("cantidad", amount(s, "Cantidad", true));
            item.set("unidad", read(s, "Unidad", is({KindCFD22, KindCFDI32})));
            item.set("noIdentificacion", read(s, "NoIdentificacion"));
            item.set("descripcion", read(s, "Descripcion", true));
            item.set("valorUnitario", amount(s, "ValorUnitario", true));
            item.set("importe", amount(s, "Importe", true));
            if (!read(s, "AduanaNumero").empty()) customs(item, s, "");
            for (int m = 1; hasKey(s, "AduanaNumero" + std::to_string(m)); ++m) customs(item, s, std::to_string(m));
            if (const std::string account = read(s, "Predial"); !account.empty())
                item.child("CuentaPredial").set("numero", account);
            FillConceptComplements(job_, document_, item, s);
        }
    }

    void impuestos() {
        const std::string s = "Impuestos";
        TXMLNode taxes = document_.Comprobante().child("Impuestos");
        taxes.set("totalImpuestosRetenidos", amount(s, "TotalImpuestosRetenidos"));
        taxes.set("totalImpuestosTrasladados", amount(s, "TotalImpuestosTrasladados"));
        for (const char* tax : {"IVA", "ISR"}) {
            if (const std::string value = amount(s, std::string(tax) + "Retenido"); !value.empty()) {
                TXMLNode withheld = taxes.child("Retenciones").items().Add();
                withheld.set("impuesto", tax);
                withheld.set("importe", value);
            }
        }
        const auto transfer = [&](const char* tax, const std::string& rate, const std::string& value) {
            TXMLNode transferred = taxes.child("Traslados").items().Add();
            transferred.set("impuesto", tax);
            transferred.set("tasa", rate);
            transferred.set("importe", value);
        };
        for (const std::string suffix : {"", "2"})
            if (const std::string value = amount(s, "IVATrasladado" + suffix); !value.empty())
                transfer("IVA", amount(s, "IVATasa" + suffix), value);
        if (const std::string value = amount(s, "IEPSTrasladado"); !value.empty())
            transfer("IEPS", amount(s, "IEPSTasa"), value);
        for (int n = 2; hasKey(s, "IEPSTrasladado" + std::to_string(n)); ++n) {
            const std::string rate = amount(s, "IEPSTasa" + std::to_string(n), true);
            transfer("IEPS", rate, amount(s, "IEPSTrasladado" + std::to_string(n), true));
        }
    }

    JobContext& job_;
    std::uint8_t kind_;
    TCFD document_;
};

}  // namespace

void GenerateFromIniJob(JobContext& job, const std::string& keyPassword) {
    const std::string certificatePath = job.ReadJobKey("Parametros", "Certificado", true);
    job.WriteProcessLog("Abriendo Certificado : " + certificatePath);
    if (!exists(certificatePath)) job.RaiseLibraryError(1, certificatePath);
    const std::string certificateText = morva::crypto::X509Certificate::fromFile(certificatePath).base64();

    const std::string keyPath = job.ReadJobKey("Parametros", "LlavePrivada", true);
    job.WriteProcessLog("Abriendo Llave Privada : " + keyPath);
    if (!exists(keyPath)) job.RaiseLibraryError(1, keyPath);
    const auto key = LoadKeyFromDERFile(keyPath, keyPassword, job.settings().textEncoding);
    if (!key) job.RaiseLibraryError(5, keyPath);
    const std::string keyText = key->rsaBase64();

    job.WriteProcessLog("Iniciando creacion de CFDI");
    const auto kind = kindOfVersion(job.ReadJobKey("Comprobante", "Version", true));
    if (!kind) job.RaiseLibraryError(6, "");
    IniGeneration generation(job, *kind);
    generation.fill();
    TCFD& document = generation.document();

    job.WriteProcessLog("Creando sello digital");
    if (const std::string message = document.Seal(certificateText, keyText); message != "OK")
        job.RaiseLibraryError(3, message);

    job.WriteProcessLog("Exportando el XML a disco");
    document.SaveToFile(job.ReadJobKey("Parametros", "XMLDestino", true));

    job.WriteProcessLog("Exportando variables CadenaOriginal y Sello");
    job.result().LastOriginalString = document.GetOriginalString();
    job.result().LastSeal = document.Comprobante().attribute("sello").value_or("");

    job.result().LastErrorCode = 0;
    job.WriteProcessLog("---FIN CFD/CFDI---");
}

}  // namespace fiscora
