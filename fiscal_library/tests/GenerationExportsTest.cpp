#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <vector>

#include "TestPaths.h"
#include "common/Cp1252.h"
#include "fiscal_library/tests/CallerBuffer.h"
#include "fiscal_library/tests/JobFile.h"
#include "fiscal_library/tests/TempFolder.h"
#include "tests/support/Destinations.h"

// GeneraCFD and GeneraCFDExt as a caller sees them: the shared library loaded by name.
namespace fiscora {
namespace {

using test::Buffer;

using Generate = unsigned char (*)(const char*, const char*);
using GenerateExt = unsigned char (*)(const char*, const char*, char*, char*, char*, char*);
using Text = const char* (*)();

class GenerationExportsTest : public test::TempFolderTest {
protected:
    static void SetUpTestSuite() {
        setenv("FISCORA_SETTINGS", "/nonexistent/fiscora.ini", 1);  // the defaults
        library_ = dlopen(FISCORA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    }
    static void TearDownTestSuite() {
        if (library_) dlclose(library_);
        unsetenv("FISCORA_SETTINGS");
    }
    template <typename Function>
    static Function symbol(const char* name) {
        return reinterpret_cast<Function>(dlsym(library_, name));
    }
    static inline void* library_ = nullptr;
};

TEST_F(GenerationExportsTest, GeneraCFDLeavesTheOriginalStringAndTheSealOfTheSavedFile) {
    ASSERT_NE(library_, nullptr) << dlerror();
    const auto xml = file("cfdi.xml");
    test::smallInvoiceJob(xml).save(file("job.ini"));
    ASSERT_EQ(symbol<Generate>("GeneraCFD")(file("job.ini").c_str(), "12345678a"), 0);
    const std::string saved = read(xml);
    EXPECT_NE(saved.find("noCertificado=\"30001000000500003416\""), std::string::npos);
    std::smatch sello;
    ASSERT_TRUE(std::regex_search(saved, sello, std::regex("sello=\"([^\"]+)\"")));
    EXPECT_EQ(symbol<Text>("SelloDigital")(), sello[1].str());
    // The boundary is Windows-1252: "Público" comes back in that code page.
    EXPECT_EQ(morva::cp1252::toUtf8(symbol<Text>("CadenaOriginal")()), test::satOriginalString(xml, 3));
    EXPECT_STREQ(symbol<Text>("GetError")(), "");
}

TEST_F(GenerationExportsTest, GeneraCFDExtCopiesUpToEachCapacity) {
    ASSERT_NE(library_, nullptr) << dlerror();
    test::smallInvoiceJob(file("cfdi.xml")).save(file("job.ini"));
    Buffer original(4000), seal(10), error(100), detail(100);
    ASSERT_EQ(symbol<GenerateExt>("GeneraCFDExt")(file("job.ini").c_str(), "12345678a", original.text(), seal.text(),
                                                  error.text(), detail.text()),
              0);
    const std::string fullSeal = symbol<Text>("SelloDigital")();
    ASSERT_EQ(fullSeal.size(), 344u);
    EXPECT_EQ(seal.length(), 10);
    EXPECT_EQ(std::string(seal.text()), fullSeal.substr(0, 10));
    EXPECT_STREQ(original.text(), symbol<Text>("CadenaOriginal")());
    EXPECT_EQ(original.length(), static_cast<std::int32_t>(std::strlen(original.text())));
    EXPECT_EQ(error.length(), 0);

    Buffer none(100), noSeal(100), text(100), why(100);
    EXPECT_EQ(symbol<GenerateExt>("GeneraCFDExt")(file("job.ini").c_str(), "mala", none.text(), noSeal.text(),
                                                  text.text(), why.text()),
              5);
    EXPECT_EQ(none.length(), 0);
    EXPECT_EQ(noSeal.length(), 0);
    EXPECT_EQ(std::string(text.text()),
              "Error al leer la Llave privada, revise su contrase\xF1"
              "a");
    EXPECT_EQ(std::string(why.text()), test::satKey().string());
}

// XMLDestino and the job file as a caller names them, tried as an account
// without root's rights: a file the job may not write ends the job as any
// failure to save does (code 7, empty texts) and stays as it was; a link is
// written through, a file of a closed folder where it is.
TEST_F(GenerationExportsTest, GeneraCFDWritesEachFileAsItsOwnerAllows) {
    ASSERT_NE(library_, nullptr) << dlerror();
    constexpr int kTextsNotEmpty = 100;
    const auto generate = [](const std::filesystem::path& job) {
        const int code = symbol<Generate>("GeneraCFD")(job.c_str(), "12345678a");
        const bool textsEmpty = *symbol<Text>("GetError")() == '\0' && *symbol<Text>("GetErrorExt")() == '\0';
        return code != 0 && !textsEmpty ? kTextsNotEmpty : code;
    };
    // The caller seals with copies of its own: the checkout's folders may be closed to it.
    const auto certificate = file("sello.cer");
    const auto key = file("sello.key");
    std::filesystem::copy_file(test::satCertificate(), certificate);
    std::filesystem::copy_file(test::satKey(), key);
    test::JobFile sealing = test::smallInvoiceJob({});
    sealing.set("Parametros", "Certificado", certificate.string()).set("Parametros", "LlavePrivada", key.string());
    const morva::test::Account caller = morva::test::Account::unprivileged();
    caller.own(dir_);  // the temporary folder, where the destinations are made
    morva::test::expectEachDestination(
        caller,
        [&](const std::filesystem::path& destination, const std::filesystem::path& work) {
            setenv("TMPDIR", work.c_str(), 1);
            sealing.set("Parametros", "XMLDestino", destination.string()).save(work / "job.ini");
            return generate(work / "job.ini");
        },
        7, "sello=\"");

    // The job file takes the log's path first: read-only, the job ends there, before any log entry.
    test::smallInvoiceJob(file("cfdi.xml")).save(file("job.ini"));
    const std::string job = read(file("job.ini"));
    std::filesystem::permissions(file("job.ini"), std::filesystem::perms(0444));
    caller.own(file("job.ini"));
    EXPECT_EQ(caller.run([&] { return generate(file("job.ini")); }), 7);
    EXPECT_EQ(read(file("job.ini")), job);
    EXPECT_FALSE(std::filesystem::exists(file("cfdi.xml")));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_))
        EXPECT_NE(entry.path().filename(), "bitacora de proceso.txt") << "no log entry";
}

// The same exports with the UTF-8 boundary setting, loaded afresh.
class Utf8ExportsTest : public GenerationExportsTest {
protected:
    static void SetUpTestSuite() {
        const auto settings = std::filesystem::temp_directory_path() / "fiscora-utf8-exports.ini";
        std::ofstream(settings, std::ios::binary) << "[General]\r\nCodificacion=UTF-8\r\n";
        setenv("FISCORA_SETTINGS", settings.c_str(), 1);
        library_ = dlopen(FISCORA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    }
};

TEST_F(Utf8ExportsTest, GeneraCFDExtCutsAtACharacterWithinTheBytesGiven) {
    ASSERT_NE(library_, nullptr) << dlerror();
    std::string path = file("").string();
    for (int i = 0; i < 10; ++i) path += "\xC3\xB1";  // ten "ñ"
    const auto size = static_cast<std::int32_t>(path.size());
    for (const std::int32_t capacity : {0, 1, size - 1, size, size + 1}) {
        SCOPED_TRACE(capacity);
        // Each buffer holds exactly its capacity and the NUL.
        Buffer original(capacity), seal(capacity), error(capacity), detail(capacity);
        ASSERT_EQ(symbol<GenerateExt>("GeneraCFDExt")(path.c_str(), "", original.text(), seal.text(), error.text(),
                                                      detail.text()),
                  1);
        const std::string copied = detail.text();
        EXPECT_EQ(detail.length(), static_cast<std::int32_t>(copied.size()));
        EXPECT_EQ(copied, path.substr(0, std::min(capacity, size) - (capacity == size - 1 ? 1 : 0)));
        EXPECT_EQ(std::string(error.text()), std::string("No se encontro el archivo").substr(0, capacity));
    }
}

}  // namespace
}  // namespace fiscora
