#pragma once

namespace morva {
class LazyLibrary;
}

namespace morva::report {

// libcups, opened with the first ticket sent to a queue.
LazyLibrary& cupsLibrary();

}  // namespace morva::report
