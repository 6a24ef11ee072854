#pragma once

#include <termios.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace morva::devices::test {

// A scale on a pseudo-terminal: the reader opens portName(); every whole
// `request` it writes is answered with the reply given here (nothing for a
// silent scale).
class ScaleFake {
public:
    explicit ScaleFake(QByteArray reply, QByteArray request = "P");
    ~ScaleFake();
    ScaleFake(const ScaleFake&) = delete;
    ScaleFake& operator=(const ScaleFake&) = delete;

    QString portName() const { return portName_; }
    // Every byte received so far.
    QByteArray received() const;
    // The line settings the reader had set when its last request arrived.
    termios lineAtRequest() const;

private:
    void serve();

    QByteArray reply_;
    QByteArray request_;
    int master_ = -1;
    int slave_ = -1;
    QString portName_;
    mutable std::mutex mutex_;
    QByteArray received_;
    termios line_{};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace morva::devices::test
