#pragma once

#include <QString>
#include <optional>

#include "pos/devices/ScaleSettings.h"

namespace morva::devices {

// What "Probar Báscula" shows.
struct ScaleProbeResult {
    std::optional<QString> message;      // a message box, when there is one
    QString direct;                      // "Resultado Directo:": the reply as read
    std::optional<QString> finalResult;  // "Resultado Final:"; none leaves the box as it is
};

// Reads the scale once with the stored settings (whether or not the scale is
// in use) and reports the raw reply and the weight text it yields. An empty
// reply is shown as empty results without a message.
ScaleProbeResult probeScale(const ScaleSettings& settings);

}  // namespace morva::devices
