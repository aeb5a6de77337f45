// The window layout: its XML file read and written on its own, then the
// frame's default arrangement, its saving on close, its restoring at the
// next start and the fall-back to the default for a damaged file.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <memory>
#include <string>
#include <vector>

#include "views/console/consoleframe.h"
#include "document/core/console.h"
#include "common/editorids.h"
#include "shell/frame.h"
#include "gui/editor_helpers.h"
#include "gui/gui_session.h"
#include "shell/layoutfile.h"
#include "shell/layoutmanager.h"
#include "views/pages/propertiesframe.h"
#include "views/tree/shadersframe.h"

namespace {
// Covers a docked window, a floating one with a negative x, an all-zero rect, a second dock area
// and a host with no windows. A round trip through it therefore touches every field, including an
// empty window list.
layout_t SampleLayout() {
    layout_t layout;
    layout.windows.push_back({"Shaders Frame", wxRect(4, 90, 300, 180), true, true, 0, "LeftHost"});
    layout.windows.push_back({"Console Frame", wxRect(-20, 700, 420, 230), false, false, 0, "none"});
    layout.windows.push_back({"Properties Frame", wxRect(0, 0, 0, 0), true, true, 1, "LeftHost"});
    layout.hosts.push_back({"LeftHost", 320, 390, {"Shaders Frame", "Properties Frame"}});
    layout.hosts.push_back({"BottomHost", 128, 0, {}});
    return layout;
}

// A write failure is recorded as a test failure, but whatever text was produced is still returned
// so the caller goes on.
std::string Written(const layout_t& layout) {
    wxStringOutputStream out;
    EXPECT_TRUE(Layout_Write(layout, out));
    return std::string(out.GetString().utf8_str());
}

// Returns Layout_Read's own verdict. The string must stay alive while the stream is read, which it
// does because the read finishes inside this call.
bool ReadText(const std::string& text, layout_t& layout) {
    wxMemoryInputStream in(text.data(), text.size());
    return Layout_Read(in, layout);
}

// The sizes are asserted first so the index loops below stay in range. Fields are then compared
// one by one so a failure names the field that differs.
void ExpectSameLayout(const layout_t& a, const layout_t& b) {
    ASSERT_EQ(a.windows.size(), b.windows.size());
    for (size_t i = 0; i < a.windows.size(); ++i) {
        EXPECT_EQ(a.windows[i].name, b.windows[i].name);
        EXPECT_EQ(a.windows[i].rect, b.windows[i].rect);
        EXPECT_EQ(a.windows[i].shown, b.windows[i].shown);
        EXPECT_EQ(a.windows[i].docked, b.windows[i].docked);
        EXPECT_EQ(a.windows[i].dockArea, b.windows[i].dockArea);
        EXPECT_EQ(a.windows[i].host, b.windows[i].host);
    }
    ASSERT_EQ(a.hosts.size(), b.hosts.size());
    for (size_t i = 0; i < a.hosts.size(); ++i) {
        EXPECT_EQ(a.hosts[i].name, b.hosts[i].name);
        EXPECT_EQ(a.hosts[i].hostArea, b.hosts[i].hostArea);
        EXPECT_EQ(a.hosts[i].panelArea, b.hosts[i].panelArea);
        EXPECT_EQ(a.hosts[i].windows, b.hosts[i].windows);
    }
}

TEST(LayoutFile, WritesTheDockingStreamElementsInOrder) {
    const std::string text = Written(SampleLayout());
    const char* inOrder[] = {"<wxDockit>", "<stream_version>wxDocking-Stream-v1.0</stream_version>",
                             "<window_count>3</window_count>", "<host_count>2</host_count>", "<windows>",
                             "<window_0>", "<name>Shaders Frame</name>", "<corner_x>4</corner_x>",
                             "<corner_y>90</corner_y>", "<width>300</width>", "<height>180</height>",
                             "<shown>1</shown>", "<docked>1</docked>", "<dockarea>0</dockarea>",
                             "<dockhost>LeftHost</dockhost>", "<window_1>", "<corner_x>-20</corner_x>",
                             "<dockhost>none</dockhost>", "<hosts>", "<host_0>", "<name>LeftHost</name>",
                             "<host_area>320</host_area>", "<panel_area>390</panel_area>",
                             "<window_count>2</window_count>", "<dockwin_0>Shaders Frame</dockwin_0>",
                             "<dockwin_1>Properties Frame</dockwin_1>", "<host_1>"};
    // Each element is searched for from where the previous one was found, so the list checks order
    // and presence but allows other elements in between. For example, the top-level
    // <window_count>3 must come before the host's <window_count>2.
    size_t at = 0;
    for (const char* element : inOrder) {
        const size_t found = text.find(element, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << element << "\n" << text;
        at = found;
    }
    // rfind with start position 0 can only match at offset 0, so this checks that the XML
    // declaration opens the text.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
}

TEST(LayoutFile, ReadsBackWhatItWrote) {
    layout_t read;
    ASSERT_TRUE(ReadText(Written(SampleLayout()), read));
    ExpectSameLayout(read, SampleLayout());
}

TEST(LayoutFile, RefusesDamagedOrForeignTextAndLeavesTheLayoutAlone) {
    const std::string good = Written(SampleLayout());
    // Replaces only the first occurrence of from, which must exist in the good text. Thus
    // "<width>300" changes the Shaders Frame. "<window_count>2" changes the host's count, because
    // the top-level count is 3.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // In "foreign root" only the opening tag is renamed, and substr drops the two characters the
    // longer name adds, so the text keeps its original length. "huge count" uses a value beyond
    // the 32-bit int range.
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not XML", "width=300 height=200"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"foreign root", replaced("wxDockit", "wxDockyard").substr(0, good.size())},
        {"other version", replaced("wxDocking-Stream-v1.0", "wxDocking-Stream-v2.0")},
        {"word for a number", replaced("<width>300</width>", "<width>wide</width>")},
        {"trailing junk in a number", replaced("<height>180</height>", "<height>180px</height>")},
        {"negative size", replaced("<width>300</width>", "<width>-300</width>")},
        {"shown is not 0 or 1", replaced("<shown>1</shown>", "<shown>2</shown>")},
        {"more windows counted than listed",
         replaced("<window_count>3</window_count>", "<window_count>4</window_count>")},
        {"a window element missing", replaced("<dockarea>0</dockarea>", "")},
        {"host lists fewer windows than it counts",
         replaced("<window_count>2</window_count>", "<window_count>3</window_count>")},
        {"huge count", replaced("<host_count>2</host_count>", "<host_count>99999999999</host_count>")},
    };
    // hostArea is set to 77 before each read, so the later check catches a refused read that still
    // changed the layout it was given.
    for (const auto& c : cases) {
        layout_t layout = SampleLayout();
        layout.hosts[0].hostArea = 77;
        EXPECT_FALSE(ReadText(c.text, layout)) << c.why;
        EXPECT_EQ(layout.hosts[0].hostArea, 77) << c.why;
    }
}

// Removing the layout file before and after each test means a start sees a saved layout only when
// the test itself wrote one.
class LayoutTest : public testing::Test {
protected:
    void SetUp() override { RemoveLayoutFile(); }
    void TearDown() override { RemoveLayoutFile(); }

    // Searches the console singleton's text for a substring.
    static bool ConsoleHas(const char* text) {
        return std::string(CConsole::GetInstance()->GetText()).find(text) != std::string::npos;
    }

    // The default arrangement: shader list and properties docked left in a
    // host of 330 pixels (wide enough for the notebook's tabs), the console
    // floating and shown.
    static void ExpectDefaultLayout(EditorFrame* frame) {
        LayoutManager* layout = frame->GetLayoutManager();
        const int left = layout->FindHost("LeftHost");
        ASSERT_GE(left, 0);
        EXPECT_EQ(layout->GetWindowHost(frame->GetShadersFrame()), left);
        EXPECT_EQ(layout->GetWindowHost(frame->GetPropertiesFrame()), left);
        // The left host's width may land anywhere from 330 to 340 pixels; the test accepts that
        // whole range rather than one exact value.
        EXPECT_GE(layout->GetHostArea(left), 330);
        EXPECT_LE(layout->GetHostArea(left), 340);
        EXPECT_EQ(layout->GetHostArea(layout->FindHost("BottomHost")), 128);
        EXPECT_FALSE(layout->IsWindowDocked(frame->GetConsoleFrame()));
        EXPECT_TRUE(layout->IsWindowShown(frame->GetConsoleFrame()));
        EXPECT_TRUE(frame->GetConsoleFrame()->IsShownOnScreen());
        EXPECT_TRUE(frame->GetShadersFrame()->IsShownOnScreen());
        EXPECT_TRUE(frame->GetPropertiesFrame()->IsShownOnScreen());
        // The shader list sits above the properties.
        EXPECT_LT(frame->GetShadersFrame()->GetScreenPosition().y,
                  frame->GetPropertiesFrame()->GetScreenPosition().y);
    }
};

// SetUp removed the file, so this start has nothing to load. It must fall back to the default and
// log the "Unable to open" warning, not a loaded message.
TEST_F(LayoutTest, FirstStartUsesTheDefaultLayoutAndSaysSo) {
    GuiSession session;
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    ExpectDefaultLayout(frame);
    EXPECT_TRUE(ConsoleHas(
        "^14Warning: Unable to open window layout file: vantrelLayout.cfg.  Using default layout.\n"));
    EXPECT_FALSE(ConsoleHas("Loaded window layout"));
}

TEST_F(LayoutTest, ClosingSavesTheLayoutAndTheNextStartRestoresIt) {
    {
        GuiSession session;
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr);
        LayoutManager* layout = frame->GetLayoutManager();
        SendCommand(frame, ID_TOGGLE_CONSOLE);  // hidden before quitting
        layout->SetHostArea(layout->FindHost("LeftHost"), 360);
        layout->Apply();
        ConsoleFrame* console = frame->GetConsoleFrame();
        // Waits until the console is really off screen before closing, so the saved shown state
        // reflects the toggle.
        ASSERT_TRUE(session.PumpUntil([console] { return !console->IsShownOnScreen(); }));
        session.Close();
    }
    const std::string saved = ReadLayoutFile();
    const size_t console = saved.find("<name>Console Frame</name>");
    ASSERT_NE(console, std::string::npos) << saved;
    // The first <shown> after the console's name must be the one reading 0. Equal positions prove
    // the console's own flag is 0, not that of a later window.
    EXPECT_EQ(saved.find("<shown>0</shown>", console), saved.find("<shown>", console));
    EXPECT_NE(saved.find("<host_area>360</host_area>"), std::string::npos);

    GuiSession session;
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    LayoutManager* layout = frame->GetLayoutManager();
    // The second start must report loading the file and restore the hidden console, the 360-pixel
    // host and both left-docked windows.
    EXPECT_TRUE(ConsoleHas(" ^5- ^15Loaded window layout: ^13vantrelLayout.cfg\n"));
    EXPECT_FALSE(layout->IsWindowShown(frame->GetConsoleFrame()));
    EXPECT_FALSE(frame->GetConsoleFrame()->IsShownOnScreen());
    EXPECT_EQ(layout->GetHostArea(layout->FindHost("LeftHost")), 360);
    EXPECT_EQ(layout->GetWindowHost(frame->GetShadersFrame()), layout->FindHost("LeftHost"));
    EXPECT_EQ(layout->GetWindowHost(frame->GetPropertiesFrame()), layout->FindHost("LeftHost"));
}

TEST_F(LayoutTest, DockWindowsKeepTheirSizesOverStartsAndCloses) {
    // The first start lays out the default and splits the left dock
    // unevenly; each later one restores what the one before saved.
    std::vector<std::vector<wxSize>> starts;
    // Four starts in a row, each saving on close. Start 0's sizes are the reference every later
    // start must match exactly.
    for (int start = 0; start < 4; ++start) {
        GuiSession session;
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr);
        wxWindow* windows[] = {frame->GetShadersFrame(), frame->GetPropertiesFrame(),
                               frame->GetConsoleFrame()};
        // Waits until all three windows are on screen with a positive height. PumpPending then
        // handles the remaining idle work so the sizes read below have settled.
        ASSERT_TRUE(session.PumpUntil([&] {
            for (wxWindow* window : windows)
                if (!window->IsShownOnScreen() || window->GetSize().y <= 0) return false;
            return true;
        }));
        session.PumpPending();
        if (start == 0) {
            // An uneven split of the left dock: equal panes would keep their
            // proportion even when each is restored a little short.
            LayoutManager* layout = frame->GetLayoutManager();
            // Proportions of 300000 to 100000 split the left dock 3:1. Waiting for the Shaders
            // Frame to grow shows Update applied them before the sizes are recorded.
            layout->GetPane(frame->GetShadersFrame()).dock_proportion = 300000;
            layout->GetPane(frame->GetPropertiesFrame()).dock_proportion = 100000;
            const int before = frame->GetShadersFrame()->GetSize().y;
            layout->Update();
            ASSERT_TRUE(session.PumpUntil([&] { return frame->GetShadersFrame()->GetSize().y > before; }));
            session.PumpPending();
        }
        starts.emplace_back();
        for (wxWindow* window : windows) starts.back().push_back(window->GetSize());
        session.Close();
    }
    // Compares window by window against start 0, so start 2's window 1 must equal start 0's window
    // 1 in both width and height.
    for (size_t start = 1; start < starts.size(); ++start)
        for (size_t w = 0; w < starts[0].size(); ++w)
            EXPECT_EQ(starts[start][w], starts[0][w])
                << "start " << start << ", window " << w << ": " << starts[start][w].x << "x"
                << starts[start][w].y << " after " << starts[0][w].x << "x" << starts[0][w].y;
}

TEST_F(LayoutTest, ADamagedLayoutFileGivesTheDefaultLayoutAndAWarning) {
    // Three kinds of damage: text cut off inside stream_version, a different root element, and
    // another stream version. Each must give the default layout and the "Unable to load" warning,
    // as distinct from "Unable to open" for a missing file.
    for (const char* text : {"<?xml version=\"1.0\"?><wxDockit><stream_version>",
                             "<?xml version=\"1.0\"?><layout><windows/></layout>",
                             "<?xml version=\"1.0\"?><wxDockit><stream_version>wxDocking-Stream-v0.9"
                             "</stream_version></wxDockit>"}) {
        WriteLayoutFile(text);
        GuiSession session;
        EditorFrame* frame = EditorOf(session);
        ASSERT_NE(frame, nullptr);
        ExpectDefaultLayout(frame);
        EXPECT_TRUE(
            ConsoleHas("^14Warning: Unable to load window layout file: vantrelLayout.cfg.  Using "
                       "default layout.\n"))
            << text;
    }
}

TEST_F(LayoutTest, NamesWithoutAWindowOrHostAreSkipped) {
    layout_t layout;
    // "Ghost Frame" names no window of the frame and "MiddleHost" names no host it has. The file
    // is still reported as loaded, and only those names are skipped.
    layout.windows.push_back({"Ghost Frame", wxRect(10, 10, 200, 200), true, true, 0, "LeftHost"});
    layout.windows.push_back({"Console Frame", wxRect(0, 0, 400, 128), true, true, 0, "BottomHost"});
    layout.windows.push_back({"Properties Frame", wxRect(0, 0, 300, 300), true, true, 0, "MiddleHost"});
    layout.hosts.push_back({"MiddleHost", 500, 0, {"Properties Frame"}});
    layout.hosts.push_back({"BottomHost", 260, 0, {"Ghost Frame", "Console Frame"}});
    WriteLayoutFile(Written(layout));

    GuiSession session;
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    LayoutManager* manager = frame->GetLayoutManager();
    EXPECT_TRUE(ConsoleHas("Loaded window layout: ^13vantrelLayout.cfg"));
    EXPECT_EQ(manager->GetWindowHost(frame->GetConsoleFrame()), manager->FindHost("BottomHost"));
    // The ghost entry listed first in BottomHost does not stop the console from docking there or
    // the host's 260-pixel area from applying.
    EXPECT_EQ(manager->GetHostArea(manager->FindHost("BottomHost")), 260);
    // Docked in a host that does not exist: it floats, shown.
    EXPECT_FALSE(manager->IsWindowDocked(frame->GetPropertiesFrame()));
    EXPECT_TRUE(frame->GetPropertiesFrame()->IsShownOnScreen());
    // Not in the file: where the default put it.
    EXPECT_EQ(manager->GetWindowHost(frame->GetShadersFrame()), manager->FindHost("LeftHost"));
}

TEST_F(LayoutTest, OversizedSavedWindowsAndHostsAreFittedToScreenAndFrame) {
    // Sizes the file format allows but no screen shows (GTK stalls on them).
    layout_t layout;
    // A floating console placed at x = -900000, y = 900000 and sized 100000x100000, and a left
    // host 100000 pixels wide.
    layout.windows.push_back(
        {"Console Frame", wxRect(-900000, 900000, 100000, 100000), true, false, 0, "none"});
    layout.hosts.push_back({"LeftHost", 100000, 0, {"Shaders Frame", "Properties Frame"}});
    WriteLayoutFile(Written(layout));

    GuiSession session;
    EditorFrame* frame = EditorOf(session);
    ASSERT_NE(frame, nullptr);
    LayoutManager* manager = frame->GetLayoutManager();
    // The console's whole screen rect must lie inside display 0's client area. The left host must
    // be no wider than the frame's client width, with the properties still shown.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect console = frame->GetConsoleFrame()->GetScreenRect();
    EXPECT_TRUE(frame->GetConsoleFrame()->IsShownOnScreen());
    EXPECT_TRUE(screen.Contains(console)) << console.x << "," << console.y << " " << console.width << "x"
                                          << console.height;
    EXPECT_LE(manager->GetHostArea(manager->FindHost("LeftHost")), frame->GetClientSize().x);
    EXPECT_TRUE(frame->GetPropertiesFrame()->IsShownOnScreen());
}
}  // namespace
