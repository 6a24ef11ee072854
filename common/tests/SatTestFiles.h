#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/SatFiles.h"

// File helpers and a scratch-folder fixture for the crypto tests; the SAT
// files and the tool runner come from the shared test support.
namespace morva::crypto::test {

namespace fs = std::filesystem;

using namespace morva::test;

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
