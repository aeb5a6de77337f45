// vantrel_appicon: renders the application icon (the editor's own drawing)
// into PNG files of a hicolor icon theme, at build time and without a
// display: OUTDIR/<N>x<N>/apps/vantrel.png for each size N given.
#include <wx/image.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/icons.h"

namespace {
constexpr long ICON_MAX_SIZE = 1024;  // pixels; the theme's largest is 512

bool WriteIcon(const std::string& folder, long size) {
    const wxString name = wxString::Format("%s/%ldx%ld/apps/vantrel.png", folder, size, size);
    if (!wxFileName::Mkdir(wxFileName(name).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    const wxImage image = Icons_DrawImage(eIcon_Application, static_cast<int>(size));
    return image.IsOk() && image.SaveFile(name, wxBITMAP_TYPE_PNG);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("Usage: vantrel_appicon OUTDIR SIZE...\n", stderr);
        return 2;
    }
    wxInitializer base;  // the toolkit's base only: no display is opened
    wxImage::AddHandler(new wxPNGHandler);
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || size < 1 || size > ICON_MAX_SIZE) {
            std::fprintf(stderr, "vantrel_appicon: not an icon size: %s\n", argv[i]);
            return 2;
        }
        if (!WriteIcon(argv[1], size)) {
            std::fprintf(stderr, "vantrel_appicon: unable to write the %ld pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
