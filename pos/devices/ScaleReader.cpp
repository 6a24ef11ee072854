/*
 * Carries out one complete exchange with the scale and interprets the answer. readScale goes from
 * port to settings to request to reply, returning at the first step that fails, then picks the
 * frame or text decoder by model. scaleWeight is the separate numeric check for callers that need
 * a usable weight.
 */
#include "pos/devices/ScaleReader.h"

#include <QCoreApplication>
#include <cmath>

#include "common/Decimal.h"
#include "pos/devices/ScaleFrames.h"
#include "pos/devices/ScaleModels.h"
#include "pos/devices/ScalePort.h"

namespace morva::devices {

namespace {

// The whole text must be an integer: " 8 " gives 8, while "8.0" and empty text give none.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

ScaleReading readScale(const ScaleSettings& settings) {
    using Outcome = ScaleReading::Outcome;
    ScaleReading reading;
    // Opening comes first, so a missing port is reported even when the line settings are bad as
    // well.
    ScaleHandle port = OpenScalePort(settings.ConfBasPue);
    if (!port) return {Outcome::PortUnavailable, {}, {}};

    const auto dataBits = wholeNumber(settings.ConfBasByt);
    const auto stopBits = wholeNumber(settings.ConfBasSto);
    if (!dataBits || !stopBits ||
        !SetupScalePort(*port, scaleSpeed(settings.ConfBasBPS), *dataBits, *stopBits, settings.ConfBasPar))
        return {Outcome::BadSettings, {}, {}};

    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Bytes left from before must go ahead of the request, or they would be read as the start of
    // its reply.
    PurgeScalePort(port.get());
    if (!WriteScaleCommand(*port, scaleRequest(settings))) return {Outcome::ReadFailed, {}, {}};

    if (scaleRepliesInFrames(settings)) {
        if (!ReadScaleHex(*port, settings.readTimeout, reading.reply)) return {Outcome::ReadFailed, {}, {}};
        reading.weightText = ParseScaleFrames(splitScaleFrames(reading.reply)).Weight;
    } else {
        if (!ReadScaleText(*port, settings.readTimeout, reading.reply)) return {Outcome::ReadFailed, {}, {}};
        reading.weightText = scaleWeightText(settings.ConfBasModelo, reading.reply);
    }
    CloseScalePort(port);
    return reading;
}

std::optional<double> scaleWeight(const ScaleReading& reading) {
    // NaN is not <= 0, so the isfinite test is what turns it away.
    double weight = 0;
    if (reading.outcome != ScaleReading::Outcome::Read || !reading.weightText ||
        !parseNumber(reading.weightText->toStdString(), weight) || !std::isfinite(weight) || weight <= 0)
        return std::nullopt;
    return weight;
}

}  // namespace morva::devices
