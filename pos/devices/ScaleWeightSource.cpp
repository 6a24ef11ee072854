/*
 * Adapts a serial reading to the WeightSource interface, giving a weight only when scaleWeight
 * accepts the reading.
 */
#include "pos/devices/ScaleWeightSource.h"

#include "pos/devices/ScaleReader.h"

namespace morva::devices {

ScaleWeightSource::ScaleWeightSource(const ScaleSettings& settings) : settings_(settings) {}

ScaleWeight ScaleWeightSource::read() {
    const ScaleReading reading = readScale(settings_);
    ScaleWeight result;
    switch (reading.outcome) {
    case ScaleReading::Outcome::PortUnavailable:
        result.status = ScaleWeight::Status::PortUnavailable;
        return result;
    case ScaleReading::Outcome::BadSettings:
        result.status = ScaleWeight::Status::ConfigurationError;
        return result;
    // A failed read has no status of its own: scaleWeight refuses that outcome below, so it
    // returns as Read with an empty weight.
    case ScaleReading::Outcome::ReadFailed:
    case ScaleReading::Outcome::Read:
        break;
    }
    // Keeps the text rather than the parsed number, so its decimals stay as sent.
    if (scaleWeight(reading)) result.weight = *reading.weightText;
    return result;
}

}  // namespace morva::devices
