#pragma once

#include <QString>
#include <QStringList>

namespace morva::devices {

// One decoded weight frame of the byte-frame scale.
struct TScaleRead {
    QString Weight;    // "-12.34": sign, integer part without leading zeros, ".", decimals
    QString UnitWt;    // "lb" or "kg"
    int NumOfDec = 0;  // status bits 0-2; the weight has NumOfDec - 1 decimals
    int OpMode = 0;    // status bits 3-4
    int Negative = 0;  // status bit 5
    int Stable = 0;    // status bit 6
    int OvrLoad = 0;   // status bit 7
};

// Splits a reply written as hexadecimal digits into frames at the 0xFF
// separator bytes. Only whole bytes are compared, so a digit pair straddling
// two bytes never splits a frame.
QStringList splitScaleFrames(const QString& hexReply);

// Decodes frames of five bytes (status, three packed-decimal weight bytes with
// the least significant pair first, unit) written as ten hexadecimal digits.
// The first stable frame wins, otherwise the last frame that decoded. A frame
// of another length, or one that does not decode (digits that are not decimal,
// no room for an integer part) is skipped; without a good frame Weight is empty.
TScaleRead ParseScaleFrames(const QStringList& frames);

}  // namespace morva::devices
