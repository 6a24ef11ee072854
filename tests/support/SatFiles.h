#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "TestPaths.h"

// The SAT's files kept in tests/data/sat (test certificate and key,
// original-string stylesheets, schemas) and the command-line tools that judge
// our documents with them.
namespace morva::test {

namespace fs = std::filesystem;

inline const std::string kSatKeyPassword = "12345678a";
inline const std::string kSatCertificateNumber = "30001000000500003416";

inline fs::path satFolder() {
    fs::path dir = fs::path(MORVA_SOURCE_DIR) / "tests" / "data" / "sat";
    if (!fs::is_directory(dir / "certs")) ADD_FAILURE() << "SAT test files not found in " << dir;
    return dir;
}
inline fs::path satCertificate() { return satFolder() / "certs" / "EKU9003173C9.cer"; }
inline fs::path satKey() { return satFolder() / "certs" / "EKU9003173C9.key"; }

inline fs::path satSite() { return satFolder() / "www.sat.gob.mx" / "sitio_internet" / "cfd"; }

// The SAT's original-string stylesheet and schema of a version kind (0 to 3).
inline fs::path satStylesheet(std::uint8_t kind) {
    static const char* const sheets[] = {
        "2/cadenaoriginal_2_0/cadenaoriginal_2_0.xslt", "2/cadenaoriginal_2_0/cadenaoriginal_2_2.xslt",
        "3/cadenaoriginal_3_0/cadenaoriginal_3_0.xslt", "3/cadenaoriginal_3_2/cadenaoriginal_3_2.xslt"};
    return satSite() / sheets[kind];
}
inline fs::path satSchema(std::uint8_t kind) {
    static const char* const schemas[] = {"2/cfdv2.xsd", "2/cfdv22.xsd", "3/cfdv3.xsd", "3/cfdv32.xsd"};
    return satSite() / schemas[kind];
}

struct CommandResult {
    int exitCode = -1;
    std::string output;
};

// Runs a command the test built from its own paths; `withErrors` adds stderr to the output.
inline CommandResult run(const std::string& command, bool withErrors = true) {
    CommandResult result;
    FILE* pipe = popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!pipe) return result;
    char chunk[4096];
    while (const std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) result.output.append(chunk, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The original string the SAT computes for a saved document.
inline std::string satOriginalString(const fs::path& document, std::uint8_t kind) {
    return run("xsltproc " + quoted(satStylesheet(kind)) + " " + quoted(document), false).output;
}

}  // namespace morva::test
