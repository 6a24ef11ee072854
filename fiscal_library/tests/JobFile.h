/*
 * Builds INI job files in memory for tests to hand to the library. Every edit goes through one
 * lookup that finds a section or appends it, so headers come out in the order they were first
 * touched. Edits return the object itself and can be chained. Nothing reaches the disk until the
 * file is saved, which may be done repeatedly with further edits in between. A ready-made invoice
 * job gives tests a base from which to change single keys.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/Cp1252.h"
#include "fiscal_library/tests/SatFiles.h"

namespace fiscora::test {

// An INI job file as a caller writes it: Windows-1252 with CR LF, sections
// and keys in the order they were first set.
class JobFile {
public:
    JobFile& set(const std::string& section, const std::string& key, const std::string& value) {
        auto& keys = sectionKeys(section);
        // A key already present keeps its place and only its text changes: A=1, B=2, then A=3
        // saves as A=3, B=2.
        for (auto& [name, text] : keys)
            if (name == key) {
                text = value;
                return *this;
            }
        keys.emplace_back(key, value);
        return *this;
    }
    JobFile& remove(const std::string& section, const std::string& key) {
        // The lookup appends a section it does not find, so removing from an unknown section still
        // adds a bare header.
        auto& keys = sectionKeys(section);
        std::erase_if(keys, [&](const auto& entry) { return entry.first == key; });
        return *this;
    }
    // Leaves the section's header only, which counts as no section.
    JobFile& clear(const std::string& section) {
        sectionKeys(section).clear();
        return *this;
    }
    // A section given as "Key=value" lines.
    JobFile& section(const std::string& name, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            // Only the first equals sign splits: "A=b=c" gives key A with value "b=c". Each line
            // must hold at least one.
            const auto equals = line.find('=');
            set(name, line.substr(0, equals), line.substr(equals + 1));
        }
        return *this;
    }

    void save(const std::filesystem::path& path) const {
        std::string text;
        for (const auto& [name, keys] : sections_) {
            text += "[" + name + "]\r\n";
            for (const auto& [key, value] : keys) text.append(key).append("=").append(value).append("\r\n");
        }
        // Text is held as UTF-8 and converted once, here; binary mode keeps the CR LF pairs
        // exactly as built.
        std::ofstream(path, std::ios::binary) << morva::cp1252::fromUtf8(text);
    }

private:
    // The reference points into sections_ and holds only until another section is appended.
    std::vector<std::pair<std::string, std::string>>& sectionKeys(const std::string& name) {
        for (auto& [section, keys] : sections_)
            if (section == name) return keys;
        return sections_.emplace_back(name, std::vector<std::pair<std::string, std::string>>{}).second;
    }

    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections_;
};

// A small valid CFDI 3.2 job sealed with the SAT's test certificate, saving to `destination`.
inline JobFile smallInvoiceJob(const std::filesystem::path& destination) {
    // The amounts depend on each other: 100.00 plus 16.00 of tax makes the total of 116.00.
    JobFile job;
    job.section("Parametros", {"Certificado=" + satCertificate().string(), "LlavePrivada=" + satKey().string(),
                               "XMLDestino=" + destination.string()});
    job.section("Comprobante", {"Version=3.2", "Serie=A", "Folio=101", "Fecha=2017-02-01T10:00:00",
                                "FormaDePago=PAGO EN UNA SOLA EXHIBICION", "SubTotal=100.00", "Total=116.00",
                                "MetodoDePago=01", "TipoDeComprobante=ingreso", "LugarExpedicion=Puebla, Puebla"});
    job.section("Emisor", {"RFC=EKU9003173C9", "Nombre=ESCUELA KEMPER URGATE", "Regimen=601"});
    job.section("Receptor", {"RFC=XAXX010101000", "Nombre=Público en general"});
    job.section("Concepto1", {"Cantidad=1", "Unidad=pieza", "Descripcion=Cuaderno rayado", "ValorUnitario=100.00",
                              "Importe=100.00"});
    job.section("Impuestos", {"TotalImpuestosTrasladados=16.00", "IVATrasladado=16.00", "IVATasa=16.00"});
    return job;
}

}  // namespace fiscora::test
