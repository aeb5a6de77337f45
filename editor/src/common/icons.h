// The editor's own icons (tree, tabs, toolbar, window icon), drawn in code
// with anti-aliased vector shapes on a transparent background. No engine.
#pragma once
#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

#include "common/editorids.h"

class wxImageList;

// One icon at size x size pixels (the artwork is designed on a 16 x 16 grid).
wxBitmap Icons_Draw(eIcon icon, int size);
// The same picture as an image with alpha; needs no display, so the build
// can render the application icon's files with it.
wxImage Icons_DrawImage(eIcon icon, int size);

// Appends the eIcon_Count icons, in index order, at 16 x 16.
void Icons_FillImageList(wxImageList& list);

// The window icon at 16 x 16 and 32 x 32.
wxIconBundle Icons_ApplicationIcons();
