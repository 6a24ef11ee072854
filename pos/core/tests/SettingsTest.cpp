/*
 * Checks how rows of the settings table become fields of Settings. Plain tests cover the flag
 * rules and the registry, which ties an identifier and scope to a field. The walk tests then
 * replace the table's rows, run CargarConf or CargarConfLocal and compare the fields, on both
 * engines. The same Settings object is often loaded twice, because many rules are about what an
 * earlier value does when the new row is unusable.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include "common/SecretBox.h"
#include "pos/core/SettingsLoader.h"
#include "pos/core/SettingsRegistry.h"
#include "pos/core/ShippedSettings.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestDatabase.h"

namespace morva::core {
namespace {

TEST(FlagRulesTest, IsOneAndIsNotZero) {
    EXPECT_TRUE(isOne(QStringLiteral("1")));
    // The text must be exactly "1": no padding, leading zero or word counts as set.
    for (const char* text : {"", "0", "01", " 1", "2", "Si"}) EXPECT_FALSE(isOne(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(isOne(1));
    EXPECT_FALSE(isOne(2));
    // The two rules part at values such as 2 and -1, which are not one but are not zero either.
    EXPECT_TRUE(isNotZero(2));
    EXPECT_TRUE(isNotZero(-1));
    EXPECT_FALSE(isNotZero(0));
}

TEST(SettingsRegistryTest, EachIdentifierAndFieldOnce) {
    QSet<QString> fields;
    QSet<int> ids;
    // A repeated identifier would make a row ambiguous, and a repeated field would let two rows
    // overwrite each other.
    for (const SettingDef& def : settingsRegistry()) {
        EXPECT_FALSE(ids.contains(def.id)) << def.id;  // one scope per identifier
        EXPECT_FALSE(fields.contains(def.field)) << def.field.toStdString();
        ids.insert(def.id);
        fields.insert(def.field);
    }
    EXPECT_EQ(findSetting(70, SettingScope::Global)->field, "ConfIVA");
    EXPECT_EQ(findSetting(70, SettingScope::Local), nullptr);
    EXPECT_EQ(findSetting(42, SettingScope::Local)->field, "ConfNImpVenta");
    EXPECT_EQ(findSetting(12, SettingScope::Global), nullptr);
    EXPECT_EQ(shippedSettingValue(157), "3535");
}

// The two walks over real settings tables.
class SettingsWalkTest : public morva::test::EngineTest {
protected:
    void SetUpWithDatabase() override { db().exec(QStringLiteral("delete from Tbl_App_Configuracion")); }
    // Replaces the whole table, so an identifier left out of the list is a missing row in the next
    // walk.
    void rows(const QList<std::pair<int, QString>>& values) {
        db().exec(QStringLiteral("delete from Tbl_App_Configuracion"));
        for (const auto& [id, valor] : values)
            db().insert(QStringLiteral("Tbl_App_Configuracion"),
                        {{QStringLiteral("Id"), id}, {QStringLiteral("Valor"), valor}});
    }
    Settings s;
};

TEST_P(SettingsWalkTest, SpecialRulesOfTheGlobalWalk) {
    // These starting values differ from the expected results, so a walk that skipped a row would
    // show.
    s.ConfTipoCambio = 20;
    s.ConfSMTPPuerto = QStringLiteral("25");
    s.ConfVenApa = QStringLiteral("sin cambio");
    // An empty 111 gives a rate of 1, an empty 157 the shipped port, and the unreadable 165 gives
    // 9999. For 126, "2" leaves ConfDecimales alone. For 14, only the exact "Si" of the next round
    // turns FondoOpaco off.
    rows({{111, ""}, {126, "2"}, {157, ""}, {165, "abc"}, {14, "si"}, {12, "5.14.1"}});
    const Settings before = s;
    CargarConf(db(), s, nullptr);
    EXPECT_EQ(s.ConfTipoCambio, 1);
    EXPECT_EQ(s.ConfDecimales, before.ConfDecimales);
    EXPECT_EQ(s.DecimalesMoneda, 2);
    EXPECT_EQ(s.ConfSMTPPuerto, "3535");
    EXPECT_EQ(s.ConfDiasCreditoV, 9999);
    EXPECT_TRUE(s.FondoOpaco);
    EXPECT_EQ(s.ConfVenApa, "sin cambio");  // row 12 names no field

    rows({{111, "17.5"}, {126, "4"}, {14, "Si"}});
    CargarConf(db(), s, nullptr);
    EXPECT_EQ(s.ConfTipoCambio, 17.5);
    EXPECT_EQ(s.ConfDecimales, 4);
    // Four decimals now apply to money texts too, so 1234.5 is padded to 1,234.5000.
    EXPECT_EQ(s.moneyText(1234.5), "$1,234.5000");
    EXPECT_FALSE(s.FondoOpaco);

    // A rate of 0 is replaced by 1, just as the empty text was.
    rows({{111, "0"}, {165, "30"}, {70, "16"}, {18, "1"}});
    CargarConf(db(), s, nullptr);
    EXPECT_EQ(s.ConfTipoCambio, 1);
    EXPECT_EQ(s.ConfDiasCreditoV, 30);
    EXPECT_EQ(s.ConfIVA, 16);
    EXPECT_EQ(s.ConfInventarios, 1);
}

TEST_P(SettingsWalkTest, EmptyOrUnconvertibleValuesKeepEarlierValues) {
    rows({{15, "Abarrotes SA"}, {17, "Gracias"}, {70, "16"}, {18, "1"}, {2, "Tienda"}});
    CargarConf(db(), s, nullptr);
    // "dieciseis" is no number and "1.5" is no whole number, so 16 and 1 survive. Rows 15 and 17
    // ignore an empty text, unlike row 2.
    rows({{15, ""}, {17, ""}, {70, "dieciseis"}, {18, "1.5"}, {2, ""}});
    CargarConf(db(), s, nullptr);
    EXPECT_EQ(s.ConfRazonSocial, "Abarrotes SA");
    EXPECT_EQ(s.ConfMensajeTicket, "Gracias");
    EXPECT_EQ(s.ConfIVA, 16);
    EXPECT_EQ(s.ConfInventarios, 1);
    EXPECT_EQ(s.ConfNombreEmpresa, "");  // a plain text row takes even the empty text
}

TEST_P(SettingsWalkTest, LocalWalkReadsOnlyLocalRowsAndFallsBackToShippedValues) {
    rows({{42, "Epson"}, {26, "400"}, {70, "8"}});
    CargarConfLocal(db(), s, nullptr);
    EXPECT_EQ(s.ConfNImpVenta, "Epson");
    EXPECT_EQ(s.ConfTamProducto, 400);
    EXPECT_EQ(s.ConfIVA, 0);       // a global identifier in the local table is skipped
    EXPECT_EQ(s.ConfImpVenta, 1);  // missing row: the shipped value
    EXPECT_EQ(s.ConfBasPue, "COM1");
    EXPECT_EQ(s.ConfNImpCotizacion, "");

    // A fresh object is needed because the local walk above already set ConfImpVenta to 1.
    s = Settings{};
    rows({{41, "2"}});
    CargarConf(db(), s, nullptr);  // a local identifier in the global table is skipped
    EXPECT_EQ(s.ConfImpVenta, 0);
}

TEST_P(SettingsWalkTest, SealedSecretsAreOpenedAndClearOnesRead) {
    QTemporaryDir dir;
    const SecretBox box = SecretBox::fromKeyFile((dir.path() + "/clave").toStdString());
    // One value is sealed and the other is stored in clear; the same walk must read both.
    rows({{156, QString::fromStdString(box.seal("correo$1"))}, {92, "ftp-claro"}});
    CargarConf(db(), s, &box);
    EXPECT_EQ(s.ConfSMTPPass, "correo$1");
    EXPECT_EQ(s.FtpPassword, "ftp-claro");

    Settings withoutKey;
    CargarConf(db(), withoutKey, nullptr);
    // Without the key a sealed value yields an empty password, never the sealed text itself.
    EXPECT_EQ(withoutKey.ConfSMTPPass, "");
}

TEST_P(SettingsWalkTest, BackgroundPictureLoadsWhenItCan) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("fondo.png"));
    // The odd 8 x 6 size identifies this picture after the second walk, when its file is no longer
    // the one named.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    rows({{11, picture}, {13, "120"}});
    CargarConf(db(), s, nullptr);
    EXPECT_EQ(s.FondoImagen.size(), QSize(8, 6));
    EXPECT_EQ(s.FondoLeft, 120);
    rows({{11, dir.filePath(QStringLiteral("no-existe.png"))}, {13, ""}});
    CargarConf(db(), s, nullptr);
    EXPECT_EQ(s.FondoImagen.size(), QSize(8, 6));  // the previous picture stays
    EXPECT_EQ(s.FondoLeft, 120);
}

MORVA_ON_BOTH_ENGINES(SettingsWalkTest);

}  // namespace
}  // namespace morva::core
