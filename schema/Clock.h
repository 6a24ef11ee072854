/*
 * Gives the program its time through an interface: SystemClock reads the machine's local time at
 * each call, while FixedClock repeats the moment it was given until set() replaces it.
 */
#pragma once

#include <QDateTime>

namespace morva::core {

// "Now" for the whole program; tests fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }

private:
    QDateTime at_;
};

}  // namespace morva::core
