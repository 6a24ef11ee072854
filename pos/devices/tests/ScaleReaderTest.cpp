/*
 * Drives the whole scale read over a pseudo-terminal, with a fake scale at the other end that
 * records the request and sends a prepared reply. Most tests go through the weight source used for
 * a sale, and the last two go through the probe, which also shows the raw reply. A read can end in
 * three ways that the tests keep apart: a weight, a completed read without a weight, and a port or
 * configuration that could not be used. Each case builds its own settings from a common valid set
 * and changes only what it is about.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "pos/devices/ScaleProbe.h"
#include "pos/devices/ScaleWeightSource.h"
#include "pos/devices/testing/ScaleFake.h"

namespace morva::devices {
namespace {

using test::ScaleFake;
using Status = ScaleWeight::Status;

// Every read waits for the whole window: the tests keep it short.
constexpr std::chrono::milliseconds kReadWindow{400};

// A valid set for a scale that is switched on, at 9600 bps with 8 data bits, no parity and 1 stop
// bit. Tests that need a bad or unusual value overwrite a single field, so a failure points to
// that field.
ScaleSettings settingsFor(const QString& port, const char* modelo) {
    ScaleSettings s;
    s.ConfBasAct = QStringLiteral("1");
    s.ConfBasPue = port;
    s.ConfBasBPS = QStringLiteral("9600");
    s.ConfBasPar = QStringLiteral("N");
    s.ConfBasByt = QStringLiteral("8");
    s.ConfBasSto = QStringLiteral("1");
    s.ConfBasDS = QStringLiteral("P");
    s.ConfBasModelo = QString::fromLatin1(modelo);
    s.readTimeout = kReadWindow;
    return s;
}

// The source is a temporary that is gone when the call returns, so consecutive reads share nothing
// but the port.
ScaleWeight readForSale(const ScaleSettings& settings) { return ScaleWeightSource(settings).read(); }

TEST(ScaleReaderTest, ReadsTheWeightOfEachModel) {
    struct Case {
        const char* modelo;
        QByteArray reply;
        const char* weight;
    };
    // In the first model 4 reply the stable frame 4334120000 ends the scan at 12.34, and the 99.99
    // after it is ignored. In the second, neither frame is stable, so the last one that decoded
    // wins and 11.11 replaces 12.34.
    const Case cases[] = {
        {"0", "+ 1.250 kg\r\n", "1.250"},
        {"2", "WTST +  0001.250 kg", "0001.250"},
        {"1",
         "\x02"
         "0.755\r",
         "0.755"},
        {"3", "METROLOGY PORCIONADORA\r\n1.250 kg\r\nPRECIO 89.50\r\n", "1.250"},
        {"4", QByteArray::fromHex("4334120000FF4399990000"), "12.34"},
        {"4", QByteArray::fromHex("0334120001FF0311110000FF"), "11.11"},
    };
    for (const auto& c : cases) {
        ScaleFake scale(c.reply);
        const ScaleWeight reading = readForSale(settingsFor(scale.portName(), c.modelo));
        EXPECT_EQ(reading.status, Status::Read) << c.modelo;
        EXPECT_EQ(reading.weight, c.weight) << c.modelo << " " << c.reply.toHex().constData();
        // Shows that the request went out exactly once, since a repeated one would read "PP".
        EXPECT_EQ(scale.received(), QByteArray("P")) << c.modelo;
    }
}

// No frame, a frame of no weight or a garbled frame never becomes a quantity:
// the read comes back without a weight, for the cashier to type it.
TEST(ScaleReaderTest, AReplyWithoutAWeightGivesNone) {
    // The first two model 4 frames decode, to 0.00 and -12.34, but are not above zero. The next
    // three do not decode: a digit A, seven decimal positions, and a frame one byte short. Model 0
    // needs a blank before the number, and model 7 is unknown.
    const std::pair<const char*, QByteArray> cases[] = {
        {"4", QByteArray::fromHex("4300000000")},
        {"4", QByteArray::fromHex("6334120000")},
        {"4", QByteArray::fromHex("433A120000")},
        {"4", QByteArray::fromHex("4734120000")},
        {"4", QByteArray::fromHex("43341200")},
        {"0", "1.250"},
        {"7", "+ 1.250 kg"},
    };
    for (const auto& [modelo, reply] : cases) {
        ScaleFake scale(reply);
        const ScaleWeight reading = readForSale(settingsFor(scale.portName(), modelo));
        // The exchange with the port worked, so the status is still Read. Callers must look at the
        // weight text too and not at the status alone.
        EXPECT_EQ(reading.status, Status::Read) << modelo << " " << reply.toHex().constData();
        EXPECT_EQ(reading.weight, "") << modelo << " " << reply.toHex().constData();
    }
}

TEST(ScaleReaderTest, ASilentScaleGivesUpAfterTheReadTimeOut) {
    // One model that replies in text and one that replies in binary frames, as both must stop
    // waiting.
    for (const char* modelo : {"0", "4"}) {
        ScaleFake scale({});
        QElapsedTimer clock;
        clock.start();
        const ScaleWeight reading = readForSale(settingsFor(scale.portName(), modelo));
        const qint64 waited = clock.elapsed();
        EXPECT_EQ(reading.status, Status::Read);
        EXPECT_EQ(reading.weight, "");
        // The lower bound shows that the read waited its full window of 400 ms. The upper bound is
        // loose so that a busy machine does not fail the test, yet a read that hangs for 5 seconds
        // or more does.
        EXPECT_GE(waited, kReadWindow.count()) << modelo;
        EXPECT_LT(waited, 5000) << modelo;
    }
}

// A pseudo-terminal keeps 8 data bits and no parity, so those two are not
// varied here.
TEST(ScaleReaderTest, SetsTheLineAndSendsTheRequestAsItStands) {
    ScaleFake scale("+ 1.250 kg", "W\r\n");
    ScaleSettings settings = settingsFor(scale.portName(), "0");
    // Not a listed speed, so the line is expected at 9600 below. The lower-case parity letter must
    // be accepted as well.
    settings.ConfBasBPS = QStringLiteral("115200");
    settings.ConfBasSto = QStringLiteral("2");
    settings.ConfBasPar = QStringLiteral("n");
    settings.ConfBasDS = QStringLiteral("W\r\n");
    EXPECT_EQ(readForSale(settings).weight, "1.250");

    EXPECT_EQ(scale.received(), QByteArray("W\r\n"));
    // The line settings as they were when the request arrived, which is when they matter; reading
    // them after the port closes could show something else.
    const termios line = scale.lineAtRequest();
    EXPECT_EQ(cfgetospeed(&line), speed_t(B9600));
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_TRUE(line.c_cflag & CSTOPB);
}

TEST(ScaleReaderTest, APortThatCannotBeUsedIsNotAsked) {
    ScaleFake scale("+ 1.250 kg");
    struct Case {
        // A pointer to the member lets each row replace one text field of otherwise valid
        // settings.
        QString ScaleSettings::*field;
        const char* value;
        Status status;
    };
    // COM99 maps to /dev/ttyS98, which is expected not to open. The other rows keep the fake's
    // port and fail on a value: text that is no number, 9 data bits, one and a half stop bits, or
    // an unknown parity letter.
    const Case cases[] = {
        {&ScaleSettings::ConfBasPue, "/dev/morva-no-such-scale", Status::PortUnavailable},
        {&ScaleSettings::ConfBasPue, "COM99", Status::PortUnavailable},
        {&ScaleSettings::ConfBasByt, "ocho", Status::ConfigurationError},
        {&ScaleSettings::ConfBasByt, "9", Status::ConfigurationError},
        {&ScaleSettings::ConfBasSto, "1.5", Status::ConfigurationError},
        {&ScaleSettings::ConfBasPar, "Q", Status::ConfigurationError},
    };
    for (const auto& c : cases) {
        ScaleSettings settings = settingsFor(scale.portName(), "0");
        settings.*c.field = QString::fromLatin1(c.value);
        const ScaleWeight reading = readForSale(settings);
        EXPECT_EQ(reading.status, c.status) << c.value;
        EXPECT_EQ(reading.weight, "") << c.value;
    }
    // One fake serves all the rows, so this single check covers them together: a bad setting is
    // found before any byte is sent.
    EXPECT_EQ(scale.received(), QByteArray());
    // Each failure closed the port again: a good reading still gets it.
    EXPECT_EQ(readForSale(settingsFor(scale.portName(), "0")).weight, "1.250");
}

TEST(ScaleProbeTest, ShowsTheReplyAndTheWeightItYields) {
    {
        ScaleFake scale(QByteArray::fromHex("4334120000FF4399990000"));
        ScaleSettings settings = settingsFor(scale.portName(), "4");
        settings.ConfBasAct = QStringLiteral("0");  // the test reads the scale all the same
        const ScaleProbeResult result = probeScale(settings);
        EXPECT_EQ(result.message, std::nullopt);
        // Binary frames are shown as hexadecimal digits with the separator kept, so all that
        // arrived is visible, even the frame the decoder ignored.
        EXPECT_EQ(result.direct, "4334120000FF4399990000");
        EXPECT_EQ(result.finalResult, "12.34");
    }
    {
        ScaleFake scale("+ 0001.250 kg\r\n");
        const ScaleProbeResult result = probeScale(settingsFor(scale.portName(), "0"));
        EXPECT_EQ(result.message, std::nullopt);
        // A text reply is shown without its line end.
        EXPECT_EQ(result.direct, "+ 0001.250 kg");
        EXPECT_EQ(result.finalResult, "0001.250");
    }
    {
        ScaleFake silent({});
        const ScaleProbeResult result = probeScale(settingsFor(silent.portName(), "0"));
        // Silence is not an error for the probe: there is no message, and both results are empty.
        EXPECT_EQ(result.message, std::nullopt);
        EXPECT_EQ(result.direct, "");
        EXPECT_EQ(result.finalResult, "");
    }
    {
        ScaleFake scale("+ 1.250 kg");
        const ScaleProbeResult result = probeScale(settingsFor(scale.portName(), "9"));
        EXPECT_EQ(result.direct, "+ 1.250 kg");
        // With an unknown model the raw reply is still shown, but there is no final result at all,
        // unlike the empty one of a silent scale.
        EXPECT_EQ(result.finalResult, std::nullopt);
    }
}

// The port that cannot be opened and the setting that cannot be used have different messages, so
// the user knows whether to check the connection or the configuration.
TEST(ScaleProbeTest, SaysWhyTheScaleCouldNotBeRead) {
    ScaleFake scale("+ 1.250 kg");
    ScaleSettings badBits = settingsFor(scale.portName(), "0");
    badBits.ConfBasByt = QStringLiteral("ocho");
    EXPECT_EQ(probeScale(settingsFor("/dev/morva-no-such-scale", "0")).message,
              QStringLiteral("No se puede accesar a la báscula"));
    EXPECT_EQ(probeScale(badBits).message, QStringLiteral("Existe un error en la configuración de la báscula!"));
}

}  // namespace
}  // namespace morva::devices
