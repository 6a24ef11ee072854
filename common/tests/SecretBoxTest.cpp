#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "common/SecretBox.h"

namespace morva {
namespace {
namespace fs = std::filesystem;

class SecretBoxTest : public ::testing::Test {
protected:
    fs::path keyFile() const { return fs::path(dir_.path().toStdString()) / "Instalacion.key"; }
    QTemporaryDir dir_;
};

TEST_F(SecretBoxTest, SealsAndOpensWithTheSameInstallationKey) {
    const SecretBox box = SecretBox::fromKeyFile(keyFile());
    const std::string sealed = box.seal("Tol82Vex!");
    EXPECT_TRUE(SecretBox::isSealed(sealed));
    EXPECT_EQ(sealed.find("Tol82Vex"), std::string::npos);
    EXPECT_NE(box.seal("Tol82Vex!"), sealed);  // fresh nonce each time
    EXPECT_EQ(box.open(sealed), "Tol82Vex!");
    EXPECT_EQ(SecretBox::fromKeyFile(keyFile()).open(sealed), "Tol82Vex!");
    EXPECT_EQ(box.open(box.seal("")), "");
}

TEST_F(SecretBoxTest, KeyFileIsReadableByItsOwnerOnly) {
    SecretBox::fromKeyFile(keyFile());
    EXPECT_EQ(fs::file_size(keyFile()), 32u);
    EXPECT_EQ(fs::status(keyFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // A key file whose permissions were widened is closed again.
    fs::permissions(keyFile(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    SecretBox::fromKeyFile(keyFile());
    EXPECT_EQ(fs::status(keyFile()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(SecretBoxTest, OldClearValuesAreReadAsTheyStand) {
    const SecretBox box = SecretBox::fromKeyFile(keyFile());
    EXPECT_FALSE(SecretBox::isSealed("mi clave de correo"));
    EXPECT_EQ(box.open("mi clave de correo"), "mi clave de correo");
    EXPECT_EQ(box.open(""), "");
}

TEST_F(SecretBoxTest, AlteredTextOrAnotherKeyIsRefused) {
    const SecretBox box = SecretBox::fromKeyFile(keyFile());
    std::string sealed = box.seal("secreto");
    std::string altered = sealed;
    altered[altered.size() - 6] = altered[altered.size() - 6] == 'A' ? 'B' : 'A';
    EXPECT_THROW(box.open(altered), std::runtime_error);
    EXPECT_THROW(box.open("aes256gcm:no-es-base64"), std::runtime_error);

    QTemporaryDir other;
    const SecretBox otherBox = SecretBox::fromKeyFile(fs::path(other.path().toStdString()) / "k");
    EXPECT_THROW(otherBox.open(sealed), std::runtime_error);
}

TEST_F(SecretBoxTest, DamagedKeyFileIsRefused) {
    std::ofstream(keyFile()) << "corto";
    EXPECT_THROW(SecretBox::fromKeyFile(keyFile()), std::runtime_error);
}

}  // namespace
}  // namespace morva
