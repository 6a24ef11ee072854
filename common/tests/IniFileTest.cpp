/*
 * Checks reading and writing of INI files against files in a temporary directory. Tests write raw
 * bytes, work through IniFile and compare the bytes on disk again, because line ends, encoding and
 * untouched lines are part of what must hold. Files are read as Windows-1252 unless UTF-8 is asked
 * for, while the values passed in and out are UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/IniFile.h"

namespace morva {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "ini-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        dir_ = pattern;
        path_ = dir_ / "job.ini";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test reads it. Binary mode keeps line ends as given.
    void write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_, path_;
};

// Names match without regard to case, and the first of two equal keys wins. One pair of matching
// quotes is removed, but the unmatched pair in Mixto stays. A value of 3000 characters is cut to
// 2047.
TEST_F(IniFileTest, ReadsWithWindowsProfileRules) {
    const std::string longValue(3000, 'v');
    write(
        "[PARAMETROS]\r\n"
        "Certificado = \"c:\\x.cer\" \r\n"
        "Llave='k'\r\n"
        "Mixto=\"a'\r\n"
        "certificado=segundo\r\n"
        "; comentario=no\r\n"
        "Largo=" +
        longValue +
        "\r\n"
        "Nombre=Jos\xE9\r\n"
        "Vacio=\r\n"
        "[Solo]\r\n"
        "\r\n"
        "[parametros]\r\n"
        "Extra=repetida\n"
        "[Ultima]\n"
        "Fin=sin salto");
    const IniFile ini(path_);
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"parametros", "CERTIFICADO", "c:\\x.cer"},
        {"Parametros", "llave", "k"},
        {"Parametros", "Mixto", "\"a'"},
        {"Parametros", "Largo", std::string(2047, 'v')},
        {"Parametros", "Nombre", "José"},
        {"Parametros", "Extra", ""},  // only the first section of a name counts
        {"Parametros", "; comentario", ""},
        {"Ultima", "Fin", "sin salto"},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.readString(c.section, c.key), c.expected) << c.key;
    EXPECT_EQ(ini.readString("Parametros", "Falta", "x"), "x");
    // hasKey tells a key with an empty value from a missing one, which readString alone cannot do.
    EXPECT_TRUE(ini.hasKey("Parametros", "Vacio"));
    EXPECT_FALSE(ini.hasKey("Parametros", "Falta"));
    EXPECT_TRUE(ini.sectionExists("PARAMETROS"));
    EXPECT_FALSE(ini.sectionExists("Solo"));  // a header alone is not a section
    EXPECT_FALSE(ini.sectionExists("Nada"));
}

// The limit counts characters, not bytes: of 2100 two-byte letters 2047 remain, which is 4094
// bytes, and no letter is split.
TEST_F(IniFileTest, Utf8FilesSkipTheByteOrderMarkAndCutCharacters) {
    std::string value;
    for (int i = 0; i < 2100; ++i) value += "ñ";
    write("\xEF\xBB\xBF[A]\nK=" + value + "\n");
    const IniFile ini(path_, IniFile::Encoding::Utf8);
    const std::string read = ini.readString("A", "K");
    EXPECT_EQ(read.size(), 2047u * 2);
    EXPECT_EQ(read.substr(0, 2), "ñ");
}

// The erased section is written anew at the end of the file, while the text before and after it
// stays as it was. Line breaks inside the value, LF or CR LF, come out as CR LF, so the lines that
// follow can be read back as keys of their own.
TEST_F(IniFileTest, RewritingASectionKeepsOtherLinesByteIdentical) {
    const std::string before = "[Parametros]\r\nXMLDestino=a.xml\r\n\r\n";
    const std::string after = "[Ecodex]\r\nRFC = AAA010101AAA\r\n";
    write(before + "[Saldo]\r\nDatos=viejo\r\nOtro=1\r\n" + after);
    IniFile ini(path_);
    ini.eraseSection("saldo");
    ini.writeString("Saldo", "Datos", "OK\r\nTimbres_Asignados=100\nTimbres_Usados=60");
    EXPECT_EQ(read(), before + after + "[Saldo]\r\nDatos=OK\r\nTimbres_Asignados=100\r\nTimbres_Usados=60\r\n");
    EXPECT_EQ(ini.readString("Saldo", "Timbres_Usados"), "60");
}

// A replaced key keeps its place and its spelling in the file. A new key goes after the last
// entry, ahead of the blank line that closes the section. The last line had no line end, so one is
// added before Y.
TEST_F(IniFileTest, WritesInPlaceOrAtTheEndOfTheSection) {
    write("[Parametros]\r\nCertificado=a.cer\r\nbitacora=vieja\r\n\r\n[Otro]\r\nX=1");
    IniFile ini(path_);
    ini.writeString("PARAMETROS", "Bitacora", "/tmp/bitácora");
    ini.writeString("Parametros", "Nueva", "n");
    ini.writeString("Otro", "Y", "2");
    EXPECT_EQ(read(),
              "[Parametros]\r\nCertificado=a.cer\r\nbitacora=/tmp/bit\xE1"
              "cora\r\nNueva=n\r\n\r\n"
              "[Otro]\r\nX=1\r\nY=2\r\n");
    EXPECT_EQ(IniFile(path_).readString("parametros", "BITACORA"), "/tmp/bitácora");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedOnWrite) {
    IniFile ini(dir_ / "nuevo.ini");
    EXPECT_FALSE(ini.sectionExists("A"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "nuevo.ini"));
    ini.writeString("A", "B", "c");
    // read() works on path_, so it is pointed at the file that the write has just created.
    path_ = dir_ / "nuevo.ini";
    EXPECT_EQ(read(), "[A]\r\nB=c\r\n");
}

}  // namespace
}  // namespace morva
