#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The SAT's published test seal certificate and key, kept in shared/sat beside
// the source tree, and small helpers to run the openssl and xmlsec1 tools.
namespace morva::crypto::test {

namespace fs = std::filesystem;

inline const std::string kSatKeyPassword = "12345678a";
inline const std::string kSatCertificateNumber = "30001000000500003416";

inline fs::path satCertsDir() {
    const fs::path dir = fs::path(MORVA_SOURCE_DIR) / ".." / "shared" / "sat" / "certs";
    if (!fs::is_directory(dir))
        ADD_FAILURE() << "SAT test files not found in " << dir << ": shared/ must sit beside the source tree";
    return dir;
}
inline fs::path satCertificate() { return satCertsDir() / "EKU9003173C9.cer"; }
inline fs::path satKey() { return satCertsDir() / "EKU9003173C9.key"; }

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct CommandResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command built by the test itself from its own temporary paths.
inline CommandResult run(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char chunk[4096];
    while (const std::size_t n = fread(chunk, 1, sizeof chunk, pipe)) result.output.append(chunk, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A fixture with a scratch folder that goes away with the test.
class ScratchTest : public ::testing::Test {
protected:
    fs::path scratch(const std::string& name) const { return fs::path(dir_.path().toStdString()) / name; }
    // Runs the command and fails the test when it does not succeed.
    std::string mustRun(const std::string& command) const {
        const CommandResult result = run(command);
        EXPECT_EQ(result.exitCode, 0) << command << "\n" << result.output;
        return result.output;
    }

private:
    QTemporaryDir dir_;
};

}  // namespace morva::crypto::test
