#pragma once

namespace morva::core {
class ScreenCatalog;
}

namespace morva::reports {

// Registers the report screens built so far under the names of the main
// window's report actions.
void registerReportScreens(core::ScreenCatalog& screens);

}  // namespace morva::reports
