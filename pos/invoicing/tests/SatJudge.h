#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/SatFiles.h"

// The SAT's own files judge our CFDI 3.3 documents: the schema (with the
// complements' schemas), the original-string stylesheets and the certificate.
namespace morva::invoicing::test {

namespace fs = std::filesystem;
using morva::test::quoted;
using morva::test::run;

inline fs::path cfdi33Stylesheet() { return morva::test::satSite() / "3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt"; }
inline fs::path tfd11Stylesheet() { return morva::test::satSite() / "TimbreFiscalDigital/cadenaoriginal_TFD_1_1.xslt"; }

// A schema importing the CFDI (`cfdXsd`), the local taxes, INE 1.1 and the
// TFD (`tfdXsd`), written to `name` in the temporary folder.
inline fs::path importingSchema(const std::string& name, const std::string& cfdXsd, const std::string& tfdXsd) {
    const fs::path site = morva::test::satSite();
    fs::path path = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".xsd");
    std::ofstream(path) << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                        << "<xs:import namespace=\"http://www.sat.gob.mx/cfd/3\" schemaLocation=\"file://"
                        << (site / cfdXsd).string() << "\"/>"
                        << "<xs:import namespace=\"http://www.sat.gob.mx/implocal\" schemaLocation=\"file://"
                        << (site / "implocal/implocal.xsd").string() << "\"/>"
                        << "<xs:import namespace=\"http://www.sat.gob.mx/ine\" schemaLocation=\"file://"
                        << (site / "ine/ine11.xsd").string() << "\"/>"
                        << "<xs:import namespace=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
                           "schemaLocation=\"file://"
                        << (site / tfdXsd).string() << "\"/>"
                        << "</xs:schema>";
    return path;
}

// CFDI 3.3 with the TFD 1.1, written once per run.
inline fs::path cfdi33Schema() {
    static const fs::path made = importingSchema("morva-cfdi33", "3/cfdv33.xsd",
                                                 "TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd");
    return made;
}

// CFDI 3.2 with the TFD 1.0, written once per run.
inline fs::path cfdi32Schema() {
    static const fs::path made = importingSchema("morva-cfdi32", "3/cfdv32.xsd",
                                                 "TimbreFiscalDigital/TimbreFiscalDigital.xsd");
    return made;
}

inline fs::path writeTemp(const std::string& name, const std::string& bytes) {
    fs::path path = fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// xmllint's verdict: empty when the document is valid.
inline std::string schemaErrors(const std::string& xml, const fs::path& schema = cfdi33Schema()) {
    const fs::path doc = writeTemp("cfdi.xml", xml);
    const auto result = run("xmllint --noout --nonet --schema " + quoted(schema) + " " + quoted(doc));
    fs::remove(doc);
    return result.exitCode == 0 ? "" : result.output;
}

inline std::string stylesheetString(const fs::path& stylesheet, const std::string& xml) {
    const fs::path doc = writeTemp("cadena.xml", xml);
    std::string text = run("xsltproc " + quoted(stylesheet) + " " + quoted(doc), false).output;
    fs::remove(doc);
    return text;
}

}  // namespace morva::invoicing::test
