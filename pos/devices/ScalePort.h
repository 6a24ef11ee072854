#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <chrono>
#include <memory>

namespace morva::devices {

// An open scale port; no port when empty. Dropping the handle closes the port,
// so every path out of a reading leaves it closed.
using ScaleHandle = std::unique_ptr<QSerialPort>;

// How long one write may take.
inline constexpr int kScaleWriteTimeoutMs = 1000;
// Longest reply one read takes.
inline constexpr int kScaleMaxReply = 80;

// The device behind a port name: off Windows "COM3" (or "\\.\COM3") is
// /dev/ttyS2; any other name, such as /dev/ttyUSB0, is used as it stands.
QString scaleDevicePath(const QString& portName);

// Opens the port for reading and writing, for this program only; empty when
// the port does not exist or is busy.
ScaleHandle OpenScalePort(const QString& portName);

// Sets speed, data bits (5 to 8), stop bits (1 or 2) and parity letter
// (N, E, O, M, S); false when a value is not one of these or the driver
// refuses it.
bool SetupScalePort(QSerialPort& port, int speed, int dataBits, int stopBits, const QString& parity);

// Discards whatever waits in the input and output buffers.
void PurgeScalePort(QSerialPort* port);

// Writes the command as it stands, one byte per character.
bool WriteScaleCommand(QSerialPort& port, const QByteArray& command);

// One read: the bytes that arrive within `timeout`, at most kScaleMaxReply.
// A quiet scale is a successful read of nothing; false only when the port
// itself fails.
bool ReadScaleText(QSerialPort& port, std::chrono::milliseconds timeout,
                   QString& reply);  // one character per byte, trimmed
bool ReadScaleHex(QSerialPort& port, std::chrono::milliseconds timeout,
                  QString& reply);  // two upper-case hex digits per byte

void CloseScalePort(ScaleHandle& handle);

}  // namespace morva::devices
