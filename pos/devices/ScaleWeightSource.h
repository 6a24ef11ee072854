#pragma once

#include "pos/devices/ScaleSettings.h"
#include "pos/devices/WeightSource.h"

namespace morva::devices {

// The workstation's serial scale as the sales and purchases screens read it.
// A reply that holds no weight above 0 (no reply, an empty or garbled one, a
// frame that does not decode) comes back as a read without a weight, never
// as its raw text. The caller decides whether the scale is in use, shows the
// message for each status and keeps its code and quantity boxes disabled
// during the call, which blocks for about a second.
class ScaleWeightSource : public WeightSource {
public:
    // `settings` is read at every call, so later changes apply; it must outlive this.
    explicit ScaleWeightSource(const ScaleSettings& settings);

    ScaleWeight read() override;

private:
    const ScaleSettings& settings_;
};

}  // namespace morva::devices
