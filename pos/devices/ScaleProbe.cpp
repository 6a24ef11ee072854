/*
 * Makes one reading through readScale and turns its outcome into what the user sees: a message
 * alone for a failure, or the reply and weight text without a message.
 */
#include "pos/devices/ScaleProbe.h"

#include "pos/devices/ScaleReader.h"

namespace morva::devices {

namespace {

const QString kNoAccess = QStringLiteral("No se puede accesar a la báscula");
const QString kBadSettings = QStringLiteral("Existe un error en la configuración de la báscula!");
const QString kNoWeight = QStringLiteral("La báscula no arrojó peso!");

}  // namespace

ScaleProbeResult probeScale(const ScaleSettings& settings) {
    const ScaleReading reading = readScale(settings);
    switch (reading.outcome) {
    case ScaleReading::Outcome::PortUnavailable:
        return {kNoAccess, {}, {}};
    case ScaleReading::Outcome::BadSettings:
        return {kBadSettings, {}, {}};
    case ScaleReading::Outcome::ReadFailed:
        return {kNoWeight, {}, {}};
    case ScaleReading::Outcome::Read:
        break;
    }
    // The weight text is passed on without a check that it is a number above 0, so a zero weight
    // is shown too.
    return {std::nullopt, reading.reply, reading.weightText};
}

}  // namespace morva::devices
