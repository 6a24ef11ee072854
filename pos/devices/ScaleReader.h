#pragma once

#include <QString>
#include <optional>

#include "pos/devices/ScaleSettings.h"

namespace morva::devices {

// What one reading of the scale gave.
struct ScaleReading {
    enum class Outcome {
        Read,             // the scale was asked and its reply read (possibly empty)
        PortUnavailable,  // the port could not be opened
        BadSettings,      // the line settings are not usable
        ReadFailed,       // the port failed while asking or reading
    };
    Outcome outcome = Outcome::Read;
    QString reply;                      // as read: text, or hex digits for the frame model
    std::optional<QString> weightText;  // what the model makes of it; none for an unknown model
};

// Opens the port of the settings, sets it up, asks for a weight and reads one
// reply; the port is closed again before it returns. Blocks for up to the read
// time-out plus the write time-out; window repaints are processed once before
// the request, user input is not.
ScaleReading readScale(const ScaleSettings& settings);

// The weight in a reading: a number above 0, or none.
std::optional<double> scaleWeight(const ScaleReading& reading);

}  // namespace morva::devices
