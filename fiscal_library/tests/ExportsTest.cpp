/*
 * Guards the shared library's public symbol table by listing its defined dynamic symbols with nm
 * and comparing the names with a fixed set. A missing export fails the test, and so does an extra
 * one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include "TestPaths.h"

namespace {

TEST(ExportsTest, SharedLibraryShowsExactlyTheSixteenExports) {
    const std::string command = std::string("nm -D --defined-only '") + FISCORA_LIBRARY_PATH + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // The symbol name is the last space-separated field, after the address and type letter.
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    // popen succeeds even when the shell cannot run nm, so the exit status is what reveals that.
    ASSERT_EQ(pclose(pipe), 0);
    const std::set<std::string> expected = {
        "GeneraCFD",     "GeneraCFDExt", "GeneraCFD2",     "TimbrarCFD",
        "TimbrarCFDExt", "CancelarCFD",  "CancelarCFDExt", "RecuperaAcuseCancelacion",
        "ConsultaSaldo", "RecuperarCFD", "FiscoraVersion", "PruebaClaveDeLlavePrivada",
        "GetError",      "GetErrorExt",  "CadenaOriginal", "SelloDigital"};
    EXPECT_EQ(names, expected);
}

}  // namespace
