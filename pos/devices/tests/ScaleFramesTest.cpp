#include <gtest/gtest.h>

#include "pos/devices/ScaleFrames.h"

namespace morva::devices {
namespace {

struct FrameCase {
    QStringList frames;
    const char* weight;
    const char* unit;
    int stable;
};

TEST(ScaleFramesTest, DecodesTheWeightOfTheRightFrame) {
    const FrameCase cases[] = {
        // status 0x43: three decimal positions, stable; the scan ends there
        {{"4334120000", "4399990000"}, "12.34", "kg", 1},
        {{"6334120000"}, "-12.34", "kg", 1},
        // not stable, unit 1: the last frame that decoded stays
        {{"0334120001"}, "12.34", "lb", 0},
        {{"0311110000", "0334120001"}, "12.34", "lb", 0},
        {{"0311110000", "4334120000", "4399990000"}, "12.34", "kg", 1},
        // the number of decimals follows status bits 0-2
        {{"4234120000"}, "123.4", "kg", 1},
        {{"4134120000"}, "1234.", "kg", 1},
        {{"4034120000"}, "1234.", "kg", 1},
        {{"4634120000"}, "0.01234", "kg", 1},
        {{"4300000000"}, "0.00", "kg", 1},
        {{" 4334120000\r\n"}, "12.34", "kg", 1},
        {{}, "", "", 0},
    };
    for (const auto& c : cases) {
        const TScaleRead read = ParseScaleFrames(c.frames);
        EXPECT_EQ(read.Weight, QString::fromLatin1(c.weight)) << c.frames.join('|').toStdString();
        EXPECT_EQ(read.UnitWt, QString::fromLatin1(c.unit)) << c.frames.join('|').toStdString();
        EXPECT_EQ(read.Stable, c.stable) << c.frames.join('|').toStdString();
    }
}

TEST(ScaleFramesTest, FillsTheStatusBits) {
    const TScaleRead read = ParseScaleFrames({"FB34120000"});  // every flag set, three decimal positions
    EXPECT_EQ(read.NumOfDec, 3);
    EXPECT_EQ(read.OpMode, 3);
    EXPECT_EQ(read.Negative, 1);
    EXPECT_EQ(read.Stable, 1);
    EXPECT_EQ(read.OvrLoad, 1);
    EXPECT_EQ(read.Weight, "-12.34");
}

// A frame that does not decode never becomes a weight and never hides the
// good frame read before it.
TEST(ScaleFramesTest, SkipsFramesThatDoNotDecode) {
    const QStringList bad[] = {
        {"433412000"},    // short
        {"43341200000"},  // long
        {"433A120000"},   // weight digit that is not decimal
        {"43341200-1"},   // unit that is not hexadecimal
        {"ZZ34120000"},   // status that is not hexadecimal
        {"4734120000"},   // seven decimal positions leave no integer part
        {"+334120000"},
    };
    for (const auto& frames : bad) {
        EXPECT_EQ(ParseScaleFrames(frames).Weight, "") << frames.join('|').toStdString();
        EXPECT_EQ(ParseScaleFrames(QStringList{"0334120001"} + frames).Weight, "12.34")
            << frames.join('|').toStdString();
    }
}

TEST(ScaleFramesTest, SplitsAtSeparatorBytesOnly) {
    EXPECT_EQ(splitScaleFrames("4334120000FF4399990000FF"), (QStringList{"4334120000", "4399990000", ""}));
    // unit byte 0x0F before a separator: the digits "FF" across two bytes split nothing
    EXPECT_EQ(splitScaleFrames("433412000FFF4399990000"), (QStringList{"433412000F", "4399990000"}));
    EXPECT_EQ(splitScaleFrames(""), QStringList{""});
}

}  // namespace
}  // namespace morva::devices
