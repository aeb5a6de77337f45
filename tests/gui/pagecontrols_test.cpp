// The property pages' building blocks that need no window: name tables
// (first row wins both ways), 0..1 values on 0..255 sliders, and number
// text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pagecontrols.h"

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
    EXPECT_EQ(PageNumber_Format(0.5f), "0.500000");
    int integer = 0;
    EXPECT_TRUE(PageNumber_ParseInt("256px", &integer));
    EXPECT_EQ(integer, 256);
    EXPECT_FALSE(PageNumber_ParseInt("99999999999", &integer)) << "beyond an int";
}
}  // namespace
