// Console variables: showing and setting each type from the command line,
// refusals, callbacks, "toggle", the listings and registration.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "comma_locale.h"
#include "command_fixture.h"
#include "document/core/numbertext.h"

namespace {

// Registers one variable of each type 'b', 'f', 'i' and 's', plus a read-only integer. It then
// clears the captured text so each test sees only the output of its own lines. Level accepts 0 to
// 10. Title gets the 8 bytes of text as its capacity, so it holds at most 7 characters.
class CVarTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        std::strcpy(text, "abc");
        Add("Flag", 'b', &flag);
        Add("Scale", 'f', &scale);
        Add("Level", 'i', &level, eCVarFlag_None, 0, 10);
        Add("Title", 's', text, eCVarFlag_None, 0, 0, sizeof(text));
        Add("Version", 'i', &version, eCVarFlag_ReadOnly, 0, 100);
        ClearText();
    }
    // Fills a cvarInfo_t from the arguments and returns what AddVariable returns, which is nullptr
    // when registration is refused.
    CVar* Add(const char* name, char type, void* value, unsigned flags = eCVarFlag_None,
              int minimum = 0, int maximum = 0, unsigned capacity = 0,
              CVarSlot* callback = nullptr) {
        cvarInfo_t info;
        info.name = name;
        info.type = type;
        info.value = value;
        info.flags = flags;
        info.minimum = minimum;
        info.maximum = maximum;
        info.capacity = capacity;
        info.callback = callback;
        return registry()->AddVariable(info);
    }
    // Clears the text first, so the result is only what this one line printed; echo decides
    // whether a successful set shows the new value.
    std::string Run(const char* line, bool echo) {
        ClearText();
        registry()->Execute(line, echo);
        return Text();
    }

    // These starting values are what the tests check for after refused lines, which must leave
    // them unchanged.
    bool flag = true;
    float scale = 1.5f;
    int level = 3;
    char text[8] = {};
    int version = 7;
};

// Naming a variable shows its value whether or not echo is on. Floats show six decimals, and a
// string's value is followed by "^15" inside the quotes.
TEST_F(CVarTest, NameAloneShowsTheValue) {
    struct showCase_t {
        const char* line;
        const char* shown;
    } cases[] = {
        {"flag", "^15Flag = \"1\"\n"},
        {"scale", "^15Scale = \"1.500000\"\n"},
        {"level", "^15Level = \"3\"\n"},
        {"title", "^15Title = \"abc^15\"\n"},
        {"version", "^15Version = \"7\"\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line, true), c.shown) << c.line;
        EXPECT_EQ(Run(c.line, false), c.shown) << c.line;
    }
}

// With echo, a set prints the new value in the same form as a show. Integers are read like "%i",
// so a sign, hex and octal forms are accepted.
TEST_F(CVarTest, SettingWithEchoShowsTheNewValue) {
    struct setCase_t {
        const char* line;
        const char* shown;
    } cases[] = {
        {"flag 0", "^15Flag = \"0\"\n"},
        {"scale -2.25", "^15Scale = \"-2.250000\"\n"},
        {"scale +3", "^15Scale = \"3.000000\"\n"},
        {"level 10", "^15Level = \"10\"\n"},
        {"level 0x0A", "^15Level = \"10\"\n"},  // "%i" reads hexadecimal
        {"level 010", "^15Level = \"8\"\n"},    // ... and octal
        {"level 4 9", "^15Level = \"4\"\n"},    // only the first argument counts
        {"title \"x y\"", "^15Title = \"x y^15\"\n"},
        {"title \"\"", "^15Title = \"^15\"\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.line, true), c.shown) << c.line;
    // Without echo, a successful set prints nothing.
    EXPECT_EQ(Run("level 6", false), "");
    EXPECT_EQ(level, 6);
}

// Each refusal prints the same message with or without echo. Read-only and range errors end with
// "\n^15", while "Invalid value" errors put "^15" before the line end. Text that is not an integer
// ("ten") or that overflows int is reported as out of range, not as an invalid value.
TEST_F(CVarTest, RefusedValuesAreReportedWithoutEchoAndChangeNothing) {
    struct refuseCase_t {
        const char* line;
        const char* message;
    } cases[] = {
        {"version 8", "^1*Error: Version is read only.\n^15"},
        {"flag 2", "^1*Invalid value for Flag, Must be 0 or 1.^15\n"},
        {"flag -1", "^1*Invalid value for Flag, Must be 0 or 1.^15\n"},
        {"flag yes", "^1*Invalid value for Flag, Must be 0 or 1.^15\n"},
        {"level 11", "^1*Error: Level can only be 0 to 10.\n^15"},
        {"level -1", "^1*Error: Level can only be 0 to 10.\n^15"},
        {"level ten", "^1*Error: Level can only be 0 to 10.\n^15"},
        {"level 99999999999", "^1*Error: Level can only be 0 to 10.\n^15"},
        {"scale wide", "^1*Invalid value for Scale, Must be a number.^15\n"},
    };
    for (const auto& c : cases) {
        for (bool echo : {true, false}) EXPECT_EQ(Run(c.line, echo), c.message) << c.line;
    }
    // Every variable keeps its SetUp value after all the refused lines.
    EXPECT_TRUE(flag);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(version, 7);
    EXPECT_EQ(scale, 1.5f);
}

// Filling the buffer with 'z' first shows that the setter writes its own terminator rather than
// relying on zeros already there; 11 characters are cut to 7 plus the terminator.
TEST_F(CVarTest, StringIsCutToItsCapacityAndTerminated) {
    std::memset(text, 'z', sizeof(text));
    Run("title abcdefghijk", false);
    EXPECT_STREQ(text, "abcdefg");  // 7 characters and the terminator fill 8 bytes
    Run("title \"\"", false);
    EXPECT_STREQ(text, "");
}

// Lookup ignores case and a leading '/' or '\'. The found variable keeps its registered spelling,
// and a longer name is not matched by its prefix.
TEST_F(CVarTest, NamesAreFoundWhateverTheirCase) {
    EXPECT_EQ(Run("LEVEL 5", false), "");
    EXPECT_EQ(level, 5);
    EXPECT_EQ(Run("/LeVeL", false), "^15Level = \"5\"\n");
    EXPECT_EQ(Run("\\level", false), "^15Level = \"5\"\n");
    CVar* found = registry()->FindVariable("\\TITLE");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_name, "Title");
    EXPECT_EQ(registry()->FindVariable("titles"), nullptr);
}

// 'I' variable with range -5 to 5. Setting 4 twice calls back twice even though the value did not
// change. 6 is out of range and a bare name only shows, so neither calls back.
TEST_F(CVarTest, CallbackRunsAfterEachChangeOnly) {
    Recorder recorder;
    int watched = 0;
    Add("Watched", 'I', &watched, eCVarFlag_None, -5, 5,
        0, new CMemberVarSlot<Recorder>(&recorder, &Recorder::OnChange));
    Run("watched 4", false);
    Run("watched 4", true);
    Run("watched 6", false);  // refused: no call
    Run("watched", false);    // shown: no call
    // The callback sees the stored value under the registered name.
    EXPECT_EQ(recorder.changes, (std::vector<std::string>{"Watched=4", "Watched=4"}));
}

// toggle works only on type 'b', matches the name regardless of case and prints nothing on
// success, even with echo. A 'B' variable is refused as not boolean and stays false. The messages
// quote the name as typed.
TEST_F(CVarTest, ToggleFlipsOnlyLowerCaseBooleans) {
    bool upper = false;
    Add("Upper", 'B', &upper);
    EXPECT_EQ(Run("toggle flag", true), "");
    EXPECT_FALSE(flag);
    EXPECT_EQ(Run("toggle FLAG", true), "");
    EXPECT_TRUE(flag);

    EXPECT_EQ(Run("toggle upper", true), "^15Variable 'upper' is not of type boolean\n");
    EXPECT_FALSE(upper);
    EXPECT_EQ(Run("toggle level", false), "^15Variable 'level' is not of type boolean\n");
    EXPECT_EQ(Run("toggle nothing", false), "^15Unknown variable 'nothing'\n");
    EXPECT_EQ(Run("toggle", false), "^15Usage: ^6toggle^5 (variable_name)^15\n");
}

// Both listing commands print the same list. ALockedOne is added last and listed last although it
// sorts first, so the order is registration order, not name order. In the table, names are padded
// to 32 columns and X marks read-only, locked and has-callback.
TEST_F(CVarTest, ListingsShowEveryVariableInRegistrationOrder) {
    Recorder recorder;
    int locked = 0;
    Add("ALockedOne", 'I', &locked, eCVarFlag_Locked | eCVarFlag_ReadOnly, 0, 1, 0,
        new CMemberVarSlot<Recorder>(&recorder, &Recorder::OnChange));
    const std::string list =
        "\n^6==== Available Variables ====^15\n"
        "^15Flag\n^15Scale\n^15Level\n^15Title\n^15Version\n^15ALockedOne\n";
    EXPECT_EQ(Run("cvarlist", false), list);
    EXPECT_EQ(Run("listcvars", false), list);
    EXPECT_EQ(Run("cvartable", false),
              "\n"
              "^6Variable Name                    Type R L C\n"
              "^5-------------------------------- ---- - - -\n^15"
              " Flag                            b    - - -\n"
              " Scale                           f    - - -\n"
              " Level                           i    - - -\n"
              " Title                           s    - - -\n"
              " Version                         i    X - -\n"
              " ALockedOne                      I    X X X\n"
              "\n"
              "^5 - ^13R = Read Only\n"
              "^5 - ^13L = Locked during runtime\n"
              "^5 - ^13C = Has a callback\n");
}

// A taken name is detected regardless of case and refused with a warning. An unknown type, null
// storage, a string with capacity 0 and a null name are also refused, and the count stays at the
// five from SetUp.
TEST_F(CVarTest, RegistrationRefusesTakenNamesAndMalformedRecords) {
    int other = 0;
    EXPECT_EQ(Add("LEVEL", 'i', &other), nullptr);
    EXPECT_EQ(Text(), "^14Warning: Unable to add console variable that already exists: LEVEL\n");
    ClearText();
    EXPECT_EQ(Add("Odd", 'x', &other), nullptr);
    EXPECT_EQ(Add("NoStorage", 'i', nullptr), nullptr);
    EXPECT_EQ(Add("NoRoom", 's', text), nullptr);  // capacity 0 cannot hold the terminator
    EXPECT_EQ(Add(nullptr, 'i', &other), nullptr);
    EXPECT_EQ(registry()->GetVariableCount(), 5u);
    EXPECT_NE(Text().find("Invalid type, storage or capacity for console variable: Odd\n"),
              std::string::npos);
}

// Removing a variable queues its callback slot for deferred freeing, one more entry in the list.
// The name is matched like any lookup. A second removal fails, and the removed name then runs as
// an unknown command without calling back.
TEST_F(CVarTest, RemoveVariableReleasesItsCallback) {
    Recorder recorder;
    int watched = 0;
    CVar* variable = Add("Watched", 'i', &watched, eCVarFlag_None, 0, 9, 0,
                         new CMemberVarSlot<Recorder>(&recorder, &Recorder::OnChange));
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->m_callback->GetRefCount(), 1);
    const size_t deferred = Slot_DeferredCount();
    EXPECT_TRUE(registry()->RemoveVariable("/WATCHED"));
    EXPECT_EQ(Slot_DeferredCount(), deferred + 1);
    EXPECT_FALSE(registry()->RemoveVariable("watched"));
    EXPECT_EQ(Run("watched 1", true), "^1*Invalid Command or Variable.\n^15");
    EXPECT_TRUE(recorder.changes.empty());
}

// "09" succeeds with 0 because after a leading 0 the number is octal and stops at 9. "12abc" stops
// at the first non-digit, and "0x" with no hex digit reads 0. 2147483648 fails because it
// overflows int. The minimum is written -2147483647 - 1 because the literal 2147483648 does not
// fit in int.
TEST(NumberText, ScanIntReadsLikePercentI) {
    struct intCase_t {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"42", true, 42},       {"  -7", true, -7},          {"+5", true, 5},
        {"0x1f", true, 31},     {"0X1F", true, 31},          {"017", true, 15},
        {"09", true, 0},        {"12abc", true, 12},         {"0x", true, 0},
        {"2147483647", true, 2147483647},                    {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"abc", false, 0},         {"", false, 0},
        {"--1", false, 0},      {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(Number_ScanInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// Under a locale whose decimal mark is a comma, "2.5" must still scan and 2.5 must still format
// with a point. The locale is reset to "C" before the checks so it does not stay changed for later
// tests.
TEST(NumberText, FloatsIgnoreTheProcessLocale) {
    ASSERT_NE(SetCommaDecimalLocale(LC_NUMERIC), nullptr);
    float value = 0.0f;
    const bool scanned = Number_ScanFloat("2.5", value);
    char buffer[64];
    const std::string written = Number_FormatFixed(2.5, buffer, sizeof(buffer));
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(scanned);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(written, "2.500000");
}

}  // namespace
