#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/XmlDocument.h"
#include "fiscal_library/binding/ComplementWrapper.h"
#include "fiscal_library/binding/XMLNode.h"

namespace morva::crypto {
class PrivateKey;
class X509Certificate;
}  // namespace morva::crypto

namespace fiscora {

// Version kinds of a document.
enum : std::uint8_t { KindCFD20 = 0, KindCFD22 = 1, KindCFDI30 = 2, KindCFDI32 = 3 };

// The one object through which a job holds a CFD or CFDI document: creates
// the empty document of a version, loads and saves it, finds and inserts
// complements and handles the addenda. Text in and out is UTF-8.
class TCFD {
public:
    // The empty document of the kind (0 to 3), with its schema location and version.
    explicit TCFD(std::uint8_t kind);
    TCFD(const TCFD&) = delete;
    TCFD& operator=(const TCFD&) = delete;

    std::uint8_t Kind() const { return kind_; }
    TXMLNode Comprobante() const { return comprobante_; }
    const morva::xml::Document& Document() const { return document_; }

    // Reads the file as it declares itself and, when that does not parse, as
    // Windows-1252; false when it is missing, unreadable or no Comprobante.
    bool LoadFromFile(const std::filesystem::path& path);
    // Loads UTF-8 text; false on empty or bad text.
    bool LoadFromXML(std::string_view xml);
    // UTF-8 with its XML declaration; throws when the file cannot be written.
    void SaveToFile(const std::filesystem::path& path) const;

    // Whether a child of Complemento has `name` in its node name; a child
    // found under a known name ("Notarios", "INE", ...) that is that
    // complement's root is loaded into its wrapper (the last one wins).
    bool HasComplement(std::string_view name);
    bool HasStamp();
    bool HasAddenda() const;
    void RemoveAddenda();

    // The original string of the document as it stands, "||...||", UTF-8.
    // Throws when the document cannot be read (anoAprobacion not a number, ...).
    std::string GetOriginalString();
    // Checks that the key belongs to the certificate, signs the original
    // string (RSA, SHA-1) and writes noCertificado, certificado and sello.
    // Both texts are Base64 without armour (the certificate's DER and the
    // key's traditional RSA form). Answers "OK" or what went wrong; on any
    // answer but "OK" the document is unchanged.
    std::string Seal(std::string_view certificateText, std::string_view keyText);
    // The same with the certificate and the key already opened.
    std::string Seal(const morva::crypto::X509Certificate& certificate, const morva::crypto::PrivateKey& key);

    // Insert the complement held by the wrapper as the last child of
    // Complemento, declaring its namespace and schema on the root when they
    // are missing.
    void AddTimbreFiscalDigital();
    void AddImpuestosLocales();
    void AddDonatarias();
    void AddLeyendasFiscales();
    void AddNomina();
    void AddNotariosPublicos();
    void AddVehiculoUsado();
    void AddComercioExterior();
    void AddINE();
    // The same for a complement of one concept, under its ComplementoConcepto.
    void AddConceptComplement(TXMLNode item, const ComplementWrapper& wrapper);
    // "||version|UUID|FechaTimbrado|selloCFD|noCertificadoSAT||", or "" without stamp.
    std::string GetStampOriginalString();

    ComplementWrapper& Iedu() { return *iedu_; }
    ComplementWrapper& VentaVehiculos() { return *ventaVehiculos_; }
    ComplementWrapper& AcreditamientoIEPS() { return *acreditamientoIEPS_; }
    ComplementWrapper& PSGECFD() { return *psgecfd_; }
    ComplementWrapper& Detallista() { return *detallista_; }
    ComplementWrapper& ImpuestoLocal() { return *impuestoLocal_; }
    ComplementWrapper& Donatarias() { return *donatarias_; }
    ComplementWrapper& Divisas() { return *divisas_; }
    ComplementWrapper& LeyendasFiscales() { return *leyendasFiscales_; }
    ComplementWrapper& Nomina() { return *nomina_; }
    ComplementWrapper& Notarios() { return *notarios_; }
    ComplementWrapper& Aerolineas() { return *aerolineas_; }
    ComplementWrapper& VehiculoUsado() { return *vehiculoUsado_; }
    ComplementWrapper& ComercioExterior() { return *comercioExterior_; }
    ComplementWrapper& INE() { return *ine_; }
    ComplementWrapper& CFDIRegistroFiscal() { return *registroFiscal_; }
    ComplementWrapper& Timbre() { return *timbre_; }

private:
    TXMLNode bind(xmlDoc* doc, std::uint8_t kind) const;
    bool adopt(morva::xml::Document loaded);
    void declare(const ComplementType& type);
    void addComplement(const ComplementWrapper& wrapper);

    morva::xml::Document document_;
    TXMLNode comprobante_;
    std::uint8_t kind_;
    std::unique_ptr<ComplementWrapper> iedu_;
    std::unique_ptr<ComplementWrapper> ventaVehiculos_;
    std::unique_ptr<ComplementWrapper> acreditamientoIEPS_;
    std::unique_ptr<ComplementWrapper> psgecfd_;
    std::unique_ptr<ComplementWrapper> detallista_;
    std::unique_ptr<ComplementWrapper> impuestoLocal_;
    std::unique_ptr<ComplementWrapper> donatarias_;
    std::unique_ptr<ComplementWrapper> divisas_;
    std::unique_ptr<ComplementWrapper> leyendasFiscales_;
    std::unique_ptr<ComplementWrapper> nomina_;
    std::unique_ptr<ComplementWrapper> notarios_;
    std::unique_ptr<ComplementWrapper> aerolineas_;
    std::unique_ptr<ComplementWrapper> vehiculoUsado_;
    std::unique_ptr<ComplementWrapper> comercioExterior_;
    std::unique_ptr<ComplementWrapper> ine_;
    std::unique_ptr<ComplementWrapper> registroFiscal_;
    std::unique_ptr<ComplementWrapper> timbre_;
    // The names HasComplement looks up, in order, and the wrapper each loads.
    std::vector<std::pair<std::string, ComplementWrapper*>> lookup_;
};

}  // namespace fiscora
