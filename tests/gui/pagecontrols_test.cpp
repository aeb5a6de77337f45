// The property pages' building blocks that need no window: name tables
// (first row wins both ways), 0..1 values on 0..255 sliders, and number
// text.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "widgets/byteslider.h"
#include "widgets/nametable.h"
#include "widgets/pagenumbers.h"

namespace {
const nameValue_t ROWS[] = {{"None", 0}, {"Translate", 1}, {"Wave", 2}, {"None", 3}};

TEST(PageControls, NameTablesTakeTheFirstRowEachWay) {
    const NameTable table(ROWS);
    EXPECT_EQ(table.ValueOf("None", -1), 0) << "the first of two rows with one text";
    EXPECT_STREQ(table.TextOf(3), "None");
    EXPECT_EQ(table.TextOf(4), nullptr);
    EXPECT_EQ(table.ValueOf("none", -1), -1) << "texts compare exactly";
    EXPECT_EQ(table.ValueOf("", 7), 7);
    EXPECT_EQ(table.Texts().size(), 4u);
}

TEST(PageControls, EverySliderPositionComesBackFromItsStoredValue) {
    for (int position = 0; position <= 255; ++position) {
        const float stored = Page_ByteToUnit(position);
        EXPECT_NEAR(stored, position / 255.0, 1e-6) << position;
        EXPECT_EQ(Page_UnitToByte(stored), position) << position;
    }
}

TEST(PageControls, ValuesFromFilesTruncateAndStayOnTheSlider) {
    const struct {
        float value;
        int position;
    } cases[] = {{0.5f, 127},  {0.999f, 254}, {1.0f, 255}, {2.5f, 255},
                 {-0.25f, 0},  {1e30f, 255},  {-1e30f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 255}};
    for (const auto& c : cases) EXPECT_EQ(Page_UnitToByte(c.value), c.position) << c.value;
}

TEST(PageControls, NumberTextReadsAndWritesWithAPoint) {
    float value = 0.0f;
    EXPECT_TRUE(PageNumber_Parse(" -0.25e1x", &value));
    EXPECT_FLOAT_EQ(value, -2.5f);
    EXPECT_FALSE(PageNumber_Parse("", &value));
    EXPECT_FALSE(PageNumber_Parse("abc", &value));
    EXPECT_EQ(PageNumber_FormatFloat(0.5f), "0.500000");
    int integer = 0;
    EXPECT_TRUE(PageNumber_ParseInt("256px", &integer));
    EXPECT_EQ(integer, 256);
    EXPECT_FALSE(PageNumber_ParseInt("99999999999", &integer)) << "beyond an int";
}
// The three readings of a field: a real number and a whole number read the
// leading decimal number (0 without one, never hexadecimal or "inf"); the
// leading-digits form stops at the first character that is not a digit.
TEST(PageControls, FieldTextAppliesItsLeadingNumber) {
    const struct {
        const char* text;
        float real;
        int whole;
        int leading;
    } cases[] = {{"2.5cm", 2.5f, 2, 2},
                 {" -1e2", -100.0f, -100, -1},
                 {"+7.", 7.0f, 7, 7},
                 {"abc", 0.0f, 0, 0},
                 {"", 0.0f, 0, 0},
                 {"0x10", 0.0f, 0, 0},
                 {"inf", 0.0f, 0, 0},
                 {"1e999", 0.0f, INT_MAX, 1},
                 {"16777217", 16777216.0f, 16777217, 16777217},
                 {"99999999999", 1e11f, INT_MAX, INT_MAX},
                 {"-99999999999", -1e11f, INT_MIN, INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(PageNumber_ReadFloat(c.text), c.real);
        EXPECT_EQ(PageNumber_ReadInt(c.text), c.whole);
        EXPECT_EQ(PageNumber_ReadLeadingInt(c.text), c.leading);
    }
    EXPECT_EQ(PageNumber_FormatInt(PageNumber_Truncate(-2.75f)), "-2");
}
}  // namespace
