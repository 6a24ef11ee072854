#include "pos/devices/testing/ScaleFake.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <stdexcept>

namespace morva::devices::test {

ScaleFake::ScaleFake(QByteArray reply, QByteArray request) : reply_(std::move(reply)), request_(std::move(request)) {
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    portName_ = QString::fromLocal8Bit(name);
    thread_ = std::thread([this] { serve(); });
}

ScaleFake::~ScaleFake() {
    stop_ = true;
    thread_.join();
    close(master_);
    close(slave_);
}

QByteArray ScaleFake::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

termios ScaleFake::lineAtRequest() const {
    std::lock_guard lock(mutex_);
    return line_;
}

void ScaleFake::serve() {
    pollfd fd{master_, POLLIN, 0};
    QByteArray pending;  // what arrived of the request being written
    while (!stop_) {
        if (poll(&fd, 1, 20) <= 0 || !(fd.revents & POLLIN)) continue;
        char buffer[256];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) continue;
        pending.append(buffer, n);
        {
            std::lock_guard lock(mutex_);
            received_.append(buffer, n);
            tcgetattr(slave_, &line_);
        }
        // One answer for each whole request, however its bytes arrived.
        for (qsizetype at; (at = pending.indexOf(request_)) >= 0;) {
            pending.remove(0, at + request_.size());
            // A short write shows up in the test as a missing or wrong weight.
            if (!reply_.isEmpty() && write(master_, reply_.constData(), reply_.size()) < 0) break;
        }
    }
}

}  // namespace morva::devices::test
