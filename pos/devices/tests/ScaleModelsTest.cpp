/*
 * Checks the pure parts of scale support, with no port open: taking the weight text out of a
 * reply, turning that text into a number, and deriving speed, device path and request from the
 * settings. The text step and the number step are tested apart, since text such as "0.00" can be
 * found and still be no weight.
 */
#include <gtest/gtest.h>

#include "pos/devices/ScaleModels.h"
#include "pos/devices/ScalePort.h"
#include "pos/devices/ScaleReader.h"

namespace morva::devices {
namespace {

TEST(ScaleModelsTest, TakesTheWeightTextOutOfATextReply) {
    struct Case {
        const char* modelo;
        const char* reply;
        // Two kinds of nothing: an empty string means the model is known but the reply holds no
        // weight, and nullopt means the model itself is not known, as with "5" or "".
        std::optional<QString> weight;
    };
    const Case cases[] = {
        {"0", "+ 1.250 kg", "1.250"},
        {"0", "+ 0001.250 kg", "0001.250"},
        {"0", "WTST + 1.250 kg", "1.250"},
        {"0", "wtst+1.250 kg", "1.250"},
        {"0", "1.250", ""},  // no blank, no weight
        {"2", "+ 1.250 kg", "1.250"},
        {"1", "1.250", "1.250"},
        {"1",
         "\x02"
         "1.250\r",
         "1.250"},
        {"3", "METROLOGY\r\n+ 1.250 kg\r\nTOTAL 25.00", "1.250"},
        {"3", "METROLOGY\r\n1.250 kg", ""},  // no second line break
        {"3", "1.250 kg", ""},
        {"5", "+ 1.250 kg", std::nullopt},
        {"", "+ 1.250 kg", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleWeightText(c.modelo, QString::fromLatin1(c.reply)), c.weight) << c.modelo << " " << c.reply;
}

// The whole text must be a finite number with a decimal point. A trailing unit, a comma, zero or a
// negative value gives no weight, while "1234." with nothing after the point still gives 1234.
TEST(ScaleModelsTest, AWeightIsANumberAboveZero) {
    struct Case {
        const char* text;
        std::optional<double> weight;
    };
    const Case cases[] = {
        {"1.250", 1.25},          {"0001.250", 1.25},    {"12.34", 12.34},
        {"1234.", 1234.0},        {"0", std::nullopt},   {"0.00", std::nullopt},
        {"-12.34", std::nullopt}, {"", std::nullopt},    {"1.250 kg", std::nullopt},
        {"1,250", std::nullopt},  {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        ScaleReading reading;
        reading.weightText = QString::fromLatin1(c.text);
        EXPECT_EQ(scaleWeight(reading), c.weight) << c.text;
    }
    // The text alone would give 1.25, so this shows that the outcome is checked as well.
    ScaleReading failed{ScaleReading::Outcome::ReadFailed, {}, QStringLiteral("1.250")};
    EXPECT_EQ(scaleWeight(failed), std::nullopt);
}

// The match is on the exact text: " 4800" with a leading blank falls back to 9600, and so does
// 115200, a real speed that is not listed.
TEST(ScaleModelsTest, SpeedIsOneOfTheListedOr9600) {
    const std::pair<const char*, int> cases[] = {
        {"9600", 9600},   {"4800", 4800}, {"2400", 2400},  {"14400", 14400}, {"19200", 19200},
        {"115200", 9600}, {"", 9600},     {" 4800", 9600}, {"abc", 9600},
    };
    for (const auto& [bps, speed] : cases) EXPECT_EQ(scaleSpeed(bps), speed) << bps;
}

TEST(ScaleModelsTest, MapsOldPortNamesToDevices) {
    const std::pair<const char*, const char*> cases[] = {
        {"COM1", "/dev/ttyS0"},          {"Com1", "/dev/ttyS0"},   {"com10", "/dev/ttyS9"},
        {"\\\\.\\COM12", "/dev/ttyS11"}, {" COM2 ", "/dev/ttyS1"}, {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"ttyACM0", "ttyACM0"},          {"COM0", "COM0"},
    };
    for (const auto& [name, device] : cases) EXPECT_EQ(scaleDevicePath(name), device) << name;
}

TEST(ScaleModelsTest, RequestAndPresetsFollowTheModel) {
    ScaleSettings settings;
    settings.ConfBasDS = QStringLiteral("W\r");
    settings.ConfBasModelo = QStringLiteral("1");
    EXPECT_EQ(scaleRequest(settings), QByteArray("W\r"));
    // ConfBasDS still holds "W\r" here, so the "P" comes from model 4 and not from the settings.
    settings.ConfBasModelo = QStringLiteral("4");
    EXPECT_EQ(scaleRequest(settings), QByteArray("P"));

    const auto& porcionadora = scaleModels()[3];
    EXPECT_EQ(porcionadora.name, "Metrology Porcionadora");
    // Comparing the fields as one list shows all of them in a single failure message.
    EXPECT_EQ(
        QStringList({porcionadora.preset.ConfBasPue, porcionadora.preset.ConfBasPar, porcionadora.preset.ConfBasByt,
                     porcionadora.preset.ConfBasSto, porcionadora.preset.ConfBasBPS, porcionadora.preset.ConfBasDS}),
        QStringList({"Com1", "N", "8", "1", "2400", "P"}));
    EXPECT_EQ(scaleModels()[1].preset.ConfBasByt, "7");
    EXPECT_EQ(scaleModels()[1].preset.ConfBasDS, "W");
}

}  // namespace
}  // namespace morva::devices
