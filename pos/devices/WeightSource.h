#pragma once

#include <QString>

namespace morva::devices {

// One reading of the serial scale.
struct ScaleWeight {
    enum class Status { Read, PortUnavailable, ConfigurationError };
    Status status = Status::Read;
    QString weight;  // the weight text as the scale gave it; empty when none
};

class WeightSource {
public:
    virtual ~WeightSource() = default;
    virtual ScaleWeight read() = 0;
};

}  // namespace morva::devices
