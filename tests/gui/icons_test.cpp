// The editor's drawn icons: every one drawn, all different, the window icon
// at both sizes. Also leaves a contact sheet (icons.png, 4x scale) in the
// working directory for looking at them.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <memory>
#include <set>
#include <string>

#include "gui/gui_session.h"
#include "common/icons.h"

namespace {
// Concatenates the RGB bytes (width × height × 3) and, when present, the alpha bytes (width ×
// height). Two icons therefore count as alike only when both colour and coverage match. A 16x16
// icon with alpha gives 768 + 256 = 1024 bytes.
std::string Pixels(const wxImage& image) {
    std::string bytes(reinterpret_cast<const char*>(image.GetData()),
                      static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3);
    if (image.HasAlpha())
        bytes.append(reinterpret_cast<const char*>(image.GetAlpha()),
                     static_cast<size_t>(image.GetWidth()) * image.GetHeight());
    return bytes;
}

// Counts pixels whose alpha is above 128. It reads the alpha channel directly, so the caller
// asserts HasAlpha first.
int CoveredPixels(const wxImage& image) {
    int covered = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) covered += image.GetAlpha(x, y) > 128;
    return covered;
}

TEST(Icons, EveryIconIsDrawnAndNoTwoAreAlike) {
    GuiSession session;  // the toolkit must be up to draw
    std::set<std::string> seen;
    // Each icon gets a 68-pixel cell holding its 64-pixel drawing with a 2-pixel border, so icon 3
    // is pasted at x = 3 × 68 + 2 = 206.
    wxImage sheet(eIcon_Count * 68, 68);
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), 236, 236, 236);
    for (int i = 0; i < eIcon_Count; ++i) {
        const wxImage image = Icons_Draw(static_cast<eIcon>(i), 16).ConvertToImage();
        ASSERT_EQ(image.GetSize(), wxSize(16, 16)) << i;
        ASSERT_TRUE(image.HasAlpha()) << i;
        EXPECT_GE(CoveredPixels(image), 40) << "icon " << i << " is nearly empty";
        // insert returns false for a pixel string already in the set, so a duplicate is reported
        // under the later index.
        EXPECT_TRUE(seen.insert(Pixels(image)).second) << "icon " << i << " repeats another";
        wxImage big = Icons_Draw(static_cast<eIcon>(i), 64).ConvertToImage();
        sheet.Paste(big, i * 68 + 2, 2, wxIMAGE_ALPHA_BLEND_COMPOSE);
    }
    sheet.SaveFile("icons.png", wxBITMAP_TYPE_PNG);
}

TEST(Icons, ImageListHoldsAllIconsAtSixteenPixels) {
    GuiSession session;
    wxImageList list(16, 16, true);
    Icons_FillImageList(list);
    EXPECT_EQ(list.GetImageCount(), eIcon_Count);
    const wxIconBundle bundle = Icons_ApplicationIcons();
    // FALLBACK_NONE makes each check fail unless the bundle holds that exact size, rather than
    // passing with a scaled neighbour.
    EXPECT_TRUE(bundle.GetIcon(wxSize(16, 16), wxIconBundle::FALLBACK_NONE).IsOk());
    EXPECT_TRUE(bundle.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE).IsOk());
}
}  // namespace
