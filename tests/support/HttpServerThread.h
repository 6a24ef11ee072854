#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace morva::test {

// Serves a bound cpp-httplib server on its own thread and returns once it
// accepts. A server that stops at once, or does not start within the deadline,
// ends the test program with a message instead of leaving it waiting: its
// thread cannot be stopped before it runs.
inline std::thread serveInBackground(httplib::Server& server,
                                     std::chrono::seconds deadline = std::chrono::seconds(20)) {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([&server, ended] {
        server.listen_after_bind();
        *ended = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    while (!server.is_running()) {
        if (*ended || std::chrono::steady_clock::now() > giveUp) {
            std::fputs("the test's HTTP server did not start\n", stderr);
            std::abort();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return thread;
}

}  // namespace morva::test
