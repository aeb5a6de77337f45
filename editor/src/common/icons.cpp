// Icon artwork. Each icon is a short drawing on a 16 x 16 grid, scaled to
// the requested size, so the 32 x 32 window icon is the same drawing.
// No engine.
//
// Sections: drawing helpers; tree and tab icons; toolbar icons; entry points.
#include "common/icons.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {
using gc_t = wxGraphicsContext;

// ---- drawing helpers -------------------------------------------------------

wxColour Shade(const wxColour& c, double factor) {
    // Lightens or darkens one channel: a factor above 1 moves it toward 255 by the part above 1,
    // and a factor below 1 scales it toward 0. With v 100, factor 1.75 gives 100 + 155 x 0.75 =
    // 216 and 0.55 gives 55; the clamp caps factors past 2, so 2.5 on 100 reaches 332.5 and
    // becomes 255.
    auto channel = [factor](unsigned char v) {
        const double scaled = factor >= 1.0 ? v + (255 - v) * (factor - 1.0) : v * factor;
        return static_cast<unsigned char>(std::lround(std::fmin(255.0, std::fmax(0.0, scaled))));
    };
    return wxColour(channel(c.Red()), channel(c.Green()), channel(c.Blue()), c.Alpha());
}

// Sets only the pen and leaves the brush as it was; the width is in grid units and grows with the
// context's scale, so 0.8 becomes 1.6 pixels at 32 x 32.
void Outline(gc_t& gc, const wxColour& colour, double width = 0.8) {
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(colour).Width(width)));
}

// A lit ball: light from the upper left, dark rim.
void Sphere(gc_t& gc, double cx, double cy, double r, const wxColour& base) {
    // The gradient starts 0.4 r left of and 0.45 r above the centre and reaches the dark shade
    // 1.25 r from the centre; for r 6.3 at (8, 8) that start is about (5.5, 5.2) and the radius
    // about 7.9.
    gc.SetBrush(gc.CreateRadialGradientBrush(cx - r * 0.4, cy - r * 0.45, cx, cy, r * 1.25,
                                             Shade(base, 1.75), Shade(base, 0.55)));
    Outline(gc, Shade(base, 0.4));
    gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    // The highlight gets no outline; this transparent pen and the white brush stay set after
    // return, so a caller drawing after Sphere must set both again.
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(255, 255, 255, 200)));
    gc.DrawEllipse(cx - r * 0.55, cy - r * 0.6, r * 0.45, r * 0.35);
}

// One closed outline: a tab along the top from x 1.5 to 6, a slope down to y 5, then the body down
// to y 13.5, filled with a gradient lighter at the top.
void Folder(gc_t& gc) {
    const wxColour base(236, 190, 72);
    wxGraphicsPath path = gc.CreatePath();
    path.MoveToPoint(1.5, 3.5);
    path.AddLineToPoint(6.0, 3.5);
    path.AddLineToPoint(7.5, 5.0);
    path.AddLineToPoint(14.5, 5.0);
    path.AddLineToPoint(14.5, 13.5);
    path.AddLineToPoint(1.5, 13.5);
    path.CloseSubpath();
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 3, 0, 14, Shade(base, 1.4), Shade(base, 0.85)));
    Outline(gc, Shade(base, 0.5));
    gc.DrawPath(path);
}

// A small rounded badge in the lower right corner of a folder.
void Badge(gc_t& gc, const wxColour& colour) {
    // Spans 8.5 to 15 on both axes, past the folder's right and bottom edges, so it has to be
    // drawn after Folder to sit on top of it.
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 8, 0, 15, Shade(colour, 1.4), colour));
    Outline(gc, Shade(colour, 0.45));
    gc.DrawRoundedRectangle(8.5, 8.5, 6.5, 6.5, 1.5);
}

void Sheet(gc_t& gc, double x, double y, const wxColour& colour) {
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y, x + 10, y + 11, Shade(colour, 1.7), colour));
    Outline(gc, Shade(colour, 0.45));
    gc.DrawRoundedRectangle(x, y, 9.5, 11.0, 1.2);
}

// Strokes a < and a > as open three-point lines, their inner points 2.4 apart around cx and their
// tips 0.55 h further out; with cx 6.25 and h 5 the tips fall at x 2.3 and 10.2. Nothing is
// filled.
void Chevrons(gc_t& gc, double cx, double cy, double h, const wxColour& colour, double width) {
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(colour).Width(width).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND)));
    const double w = h * 0.55;
    const wxPoint2DDouble left[] = {{cx - 1.2, cy - h / 2}, {cx - 1.2 - w, cy}, {cx - 1.2, cy + h / 2}};
    const wxPoint2DDouble right[] = {{cx + 1.2, cy - h / 2}, {cx + 1.2 + w, cy}, {cx + 1.2, cy + h / 2}};
    gc.StrokeLines(3, left);
    gc.StrokeLines(3, right);
}

void Frame(gc_t& gc, const wxColour& border) {
    // A 1.0 border around 1.5 to 14.5 with a transparent brush, so the fill drawn before it stays
    // visible; the same box as the other background icons.
    Outline(gc, border, 1.0);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawRectangle(1.5, 1.5, 13, 13);
}

// ---- tree and tab icons ----------------------------------------------------

void DrawShader(gc_t& gc) { Sphere(gc, 8, 8, 6.3, wxColour(64, 120, 215)); }
void DrawShaderSelected(gc_t& gc) { Sphere(gc, 8, 8, 6.3, wxColour(235, 150, 30)); }

void DrawFixedFolder(gc_t& gc) {
    Folder(gc);
    Badge(gc, wxColour(60, 110, 210));
}

void DrawGLSLFolder(gc_t& gc) {
    Folder(gc);
    Badge(gc, wxColour(50, 165, 70));
}

void DrawFixedStage(gc_t& gc) {
    const wxColour blue(70, 120, 210);
    Sheet(gc, 5.0, 1.0, Shade(blue, 1.3));
    Sheet(gc, 1.5, 4.0, blue);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(255, 255, 255, 220)).Width(1.0)));
    // White text lines at y 7.5, 10 and 12.5; the next step, 15, fails the test.
    for (double y = 7.5; y < 13; y += 2.5) gc.StrokeLine(3.5, y, 9.0, y);
}

void DrawGLSLStage(gc_t& gc) {
    const wxColour green(50, 160, 70);
    Sheet(gc, 5.0, 1.0, Shade(green, 1.3));
    Sheet(gc, 1.5, 4.0, green);
    // Centred on the front sheet: x 1.5 + 9.5 / 2 = 6.25 and y 4 + 11 / 2 = 9.5.
    Chevrons(gc, 6.25, 9.5, 5.0, *wxWHITE, 1.2);
}

void DrawPropertiesTab(gc_t& gc) {
    const double rows[] = {3.5, 8.0, 12.5};
    const double knobs[] = {10.5, 5.0, 8.5};
    for (int i = 0; i < 3; ++i) {
        // Set inside the loop because Outline below replaces the pen with the knob's thinner
        // outline; without it the second and third tracks would be stroked with that pen.
        gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(90, 90, 100)).Width(1.4).Cap(wxCAP_ROUND)));
        gc.StrokeLine(2, rows[i], 14, rows[i]);
        gc.SetBrush(gc.CreateLinearGradientBrush(0, rows[i] - 2, 0, rows[i] + 2, wxColour(150, 190, 255),
                                                 wxColour(40, 90, 190)));
        Outline(gc, wxColour(30, 60, 130));
        // A 3.6 x 4.4 knob centred on the track at knobs[i]; the first spans x 8.7 to 12.3 and y
        // 1.3 to 5.7.
        gc.DrawRoundedRectangle(knobs[i] - 1.8, rows[i] - 2.2, 3.6, 4.4, 1.0);
    }
}

void DrawTexturesTab(gc_t& gc) {
    gc.SetBrush(
        gc.CreateLinearGradientBrush(0, 2, 0, 14, wxColour(120, 180, 245), wxColour(200, 230, 255)));
    Outline(gc, wxColour(70, 70, 80));
    gc.DrawRectangle(1.5, 2.5, 13, 11);
    // Sun and hills are filled without outlines.
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(250, 210, 60)));
    gc.DrawEllipse(9.5, 4.0, 3.2, 3.2);
    wxGraphicsPath hills = gc.CreatePath();
    hills.MoveToPoint(2.0, 13.0);
    hills.AddLineToPoint(6.0, 7.5);
    hills.AddLineToPoint(9.0, 11.0);
    hills.AddLineToPoint(10.5, 9.5);
    hills.AddLineToPoint(14.0, 13.0);
    hills.CloseSubpath();
    gc.SetBrush(wxBrush(wxColour(60, 150, 60)));
    gc.FillPath(hills);
}

void DrawGLSLTab(gc_t& gc) {
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 1, 0, 15, wxColour(70, 75, 90), wxColour(30, 32, 40)));
    Outline(gc, wxColour(20, 20, 25));
    gc.DrawRoundedRectangle(1.0, 2.0, 14, 12, 2.0);
    Chevrons(gc, 8, 8, 6.0, wxColour(120, 230, 120), 1.4);
}

void DrawMiscTab(gc_t& gc) {
    const wxColour steel(130, 140, 155);
    wxGraphicsPath gear = gc.CreatePath();
    const int teeth = 8;
    // Sixteen half-steps of pi / 8: even ones are teeth at radius 7, odd ones gaps at 5.2, each
    // split into two points 0.19 radians apart either way, giving flat tops and 32 vertices in one
    // outline.
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = i * M_PI / teeth;
        const double r = (i % 2 == 0) ? 7.0 : 5.2;
        for (double half : {-0.19, 0.19}) {
            const double a = angle + half;
            const double x = 8 + r * std::cos(a), y = 8 + r * std::sin(a);
            if (i == 0 && half < 0)
                gear.MoveToPoint(x, y);
            else
                gear.AddLineToPoint(x, y);
        }
    }
    gear.CloseSubpath();
    // A second subpath; the odd-even fill rule leaves it as a hole in the gear.
    gear.AddCircle(8, 8, 2.2);
    gc.SetBrush(gc.CreateRadialGradientBrush(6, 6, 8, 8, 8, Shade(steel, 1.5), Shade(steel, 0.7)));
    Outline(gc, Shade(steel, 0.4));
    gc.DrawPath(gear, wxODDEVEN_RULE);
}

// ---- toolbar icons ---------------------------------------------------------

void DrawReload(gc_t& gc) {
    const wxColour green(40, 150, 60);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(green).Width(2.2).Cap(wxCAP_BUTT)));
    wxGraphicsPath arc = gc.CreatePath();
    arc.AddArc(8, 8, 5.0, -M_PI * 0.35, M_PI * 1.45, true);
    gc.StrokePath(arc);
    // The arrowhead sits at the arc's start, so this angle must match the arc's start angle; cos
    // and sin of -0.35 pi put the tip near (10.27, 3.55).
    const double a = -M_PI * 0.35;
    const double tipX = 8 + 5.0 * std::cos(a), tipY = 8 + 5.0 * std::sin(a);
    wxGraphicsPath head = gc.CreatePath();
    head.MoveToPoint(tipX + 3.2, tipY - 0.5);
    head.AddLineToPoint(tipX - 1.2, tipY - 3.6);
    head.AddLineToPoint(tipX - 0.6, tipY + 2.4);
    head.CloseSubpath();
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(green));
    gc.FillPath(head);
}

void DrawQuad(gc_t& gc) {
    const wxColour base(200, 120, 60);
    // A parallelogram; the fifth point repeats the first so DrawLines closes the outline it fills
    // and strokes.
    const wxPoint2DDouble corners[] = {{4.5, 3.0}, {15.0, 3.0}, {11.5, 13.0}, {1.0, 13.0}, {4.5, 3.0}};
    gc.SetBrush(gc.CreateLinearGradientBrush(1, 3, 14, 13, Shade(base, 1.6), Shade(base, 0.8)));
    Outline(gc, Shade(base, 0.4));
    gc.DrawLines(5, corners);
}

void DrawCube(gc_t& gc) {
    const wxColour base(70, 130, 200);
    // Three faces meeting at (8, 7.5), each array repeating its first point to close; one outline
    // pen serves all three and only the brush changes, top lightest, left the base colour, right
    // darkest.
    const wxPoint2DDouble top[] = {{8, 1.5}, {14, 4.5}, {8, 7.5}, {2, 4.5}, {8, 1.5}};
    const wxPoint2DDouble left[] = {{2, 4.5}, {8, 7.5}, {8, 14.5}, {2, 11.5}, {2, 4.5}};
    const wxPoint2DDouble right[] = {{8, 7.5}, {14, 4.5}, {14, 11.5}, {8, 14.5}, {8, 7.5}};
    Outline(gc, Shade(base, 0.35));
    gc.SetBrush(wxBrush(Shade(base, 1.6)));
    gc.DrawLines(5, top);
    gc.SetBrush(wxBrush(base));
    gc.DrawLines(5, left);
    gc.SetBrush(wxBrush(Shade(base, 0.65)));
    gc.DrawLines(5, right);
}

void DrawSphere(gc_t& gc) { Sphere(gc, 8, 8, 6.5, wxColour(60, 170, 160)); }

void DrawQuad2D(gc_t& gc) {
    gc.SetBrush(wxBrush(wxColour(235, 235, 240)));
    Outline(gc, wxColour(60, 60, 70), 1.0);
    gc.DrawRectangle(1.5, 1.5, 13, 13);
    gc.SetBrush(
        gc.CreateLinearGradientBrush(4, 4, 12, 12, wxColour(250, 170, 110), wxColour(200, 100, 40)));
    Outline(gc, wxColour(140, 60, 20));
    gc.DrawRectangle(4.0, 5.0, 8.0, 6.0);
}

void DrawTorus(gc_t& gc) {
    const wxColour base(170, 90, 190);
    wxGraphicsPath ring = gc.CreatePath();
    // Outer and inner ellipses are both centred on (8, 8), as 0.8 + 14.4 / 2 and 5 + 6 / 2 show on
    // x; with the odd-even rule the inner one becomes the ring's hole.
    ring.AddEllipse(0.8, 3.0, 14.4, 10.0);
    ring.AddEllipse(5.0, 6.3, 6.0, 3.4);
    gc.SetBrush(gc.CreateRadialGradientBrush(5, 4.5, 8, 8, 9, Shade(base, 1.7), Shade(base, 0.6)));
    Outline(gc, Shade(base, 0.4));
    gc.DrawPath(ring, wxODDEVEN_RULE);
}

void DrawTeapot(gc_t& gc) {
    const wxColour base(200, 200, 210);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(Shade(base, 0.45)).Width(1.6)));
    wxGraphicsPath handle = gc.CreatePath();
    handle.AddArc(12.6, 9.0, 2.3, -M_PI / 2, M_PI / 2, true);
    // Handle and spout are stroked before the body, so the body, lid and knob, which share the
    // brush and pen set below, are drawn over them where they overlap.
    gc.StrokePath(handle);
    wxGraphicsPath spout = gc.CreatePath();
    spout.MoveToPoint(4.0, 10.5);
    spout.AddQuadCurveToPoint(1.5, 9.5, 0.8, 5.8);
    gc.StrokePath(spout);
    gc.SetBrush(gc.CreateRadialGradientBrush(6, 6.5, 8, 9, 6.5, Shade(base, 1.6), Shade(base, 0.55)));
    Outline(gc, Shade(base, 0.4));
    gc.DrawEllipse(3.2, 5.5, 9.6, 8.0);
    gc.DrawRoundedRectangle(5.6, 4.0, 4.8, 2.2, 1.0);
    gc.DrawEllipse(7.1, 2.3, 1.8, 1.8);
}

void DrawBackgroundNone(gc_t& gc) {
    gc.SetBrush(wxBrush(wxColour(127, 127, 127)));
    Outline(gc, wxColour(60, 60, 60), 1.0);
    gc.DrawRectangle(1.5, 1.5, 13, 13);
}

// The preview's gradient: red top left, yellow bottom left, blue top right,
// green bottom right; drawn as thin columns each blending top to bottom.
void DrawBackgroundGradient(gc_t& gc) {
    // Blends each channel linearly with t from 0 to 1, truncating: red to blue at t 0.5 gives red
    // 127.5 and blue 127.5, each stored as 127.
    auto mix = [](const wxColour& a, const wxColour& b, double t) {
        return wxColour(static_cast<unsigned char>(a.Red() + (b.Red() - a.Red()) * t),
                        static_cast<unsigned char>(a.Green() + (b.Green() - a.Green()) * t),
                        static_cast<unsigned char>(a.Blue() + (b.Blue() - a.Blue()) * t));
    };
    gc.SetPen(*wxTRANSPARENT_PEN);
    // Thirteen columns one unit wide fill 1.5 to 14.5; t is taken at each column's middle, from
    // 0.5 / 13, about 0.04, to 12.5 / 13, about 0.96.
    const int columns = 13;
    for (int i = 0; i < columns; ++i) {
        const double t = (i + 0.5) / columns;
        const wxColour top = mix(*wxRED, wxColour(0, 0, 255), t);
        const wxColour bottom = mix(wxColour(255, 255, 0), wxColour(0, 255, 0), t);
        gc.SetBrush(gc.CreateLinearGradientBrush(0, 1.5, 0, 14.5, top, bottom));
        // Width 1.05 makes each column overlap the next so anti-aliased edges leave no seam.
        gc.DrawRectangle(1.5 + i, 1.5, 1.05, 13);
    }
    Frame(gc, wxColour(60, 60, 60));
}

// The preview's checker colours, four tiles a side.
void DrawBackgroundCheckered(gc_t& gc) {
    const wxColour first(63, 63, 153), second(191, 127, 0);
    gc.SetPen(*wxTRANSPARENT_PEN);
    // 13 / 4 = 3.25 units per tile; an even column + row picks the first colour, so the top left
    // tile is the first.
    const double tile = 13.0 / 4;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            gc.SetBrush(wxBrush((column + row) % 2 ? second : first));
            gc.DrawRectangle(1.5 + column * tile, 1.5 + row * tile, tile + 0.05, tile + 0.05);
        }
    Frame(gc, wxColour(60, 60, 60));
}

void DrawResetView(gc_t& gc) {
    const wxColour red(190, 40, 40);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(red).Width(1.4)));
    // A ring of radius 5 around (8, 8), then four darker ticks reaching in from each edge and
    // crossing the ring at 3 or 13, then a red dot in the middle.
    gc.DrawEllipse(3, 3, 10, 10);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(Shade(red, 0.6)).Width(1.4).Cap(wxCAP_ROUND)));
    gc.StrokeLine(8, 0.8, 8, 5);
    gc.StrokeLine(8, 11, 8, 15.2);
    gc.StrokeLine(0.8, 8, 5, 8);
    gc.StrokeLine(11, 8, 15.2, 8);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(red));
    gc.DrawEllipse(6.6, 6.6, 2.8, 2.8);
}

// A glossy material ball on a checkered tile.
void DrawApplication(gc_t& gc) {
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, 0, 16, wxColour(60, 66, 84), wxColour(28, 30, 40)));
    Outline(gc, wxColour(15, 15, 20), 0.5);
    gc.DrawRoundedRectangle(0.5, 0.5, 15, 15, 3.0);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(255, 255, 255, 40)));
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 2; ++row)
            if ((column + row) % 2) gc.DrawRectangle(1.5 + column * 3.25, 10 + row * 2.5, 3.25, 2.5);
    // Drawn last; its bottom at 7.2 + 5.6 = 12.8 overlaps the checker rows.
    Sphere(gc, 8, 7.2, 5.6, wxColour(235, 130, 30));
}

using drawIcon_t = void (*)(gc_t&);
// In eIcon order.
const drawIcon_t ICON_ARTWORK[eIcon_Count] = {
    DrawShader,        DrawShaderSelected, DrawFixedFolder,    DrawGLSLFolder,
    DrawFixedStage,    DrawGLSLStage,      DrawPropertiesTab,  DrawTexturesTab,
    DrawGLSLTab,       DrawMiscTab,        DrawReload,         DrawQuad,
    DrawCube,          DrawSphere,         DrawQuad2D,         DrawTorus,
    DrawTeapot,        DrawBackgroundNone, DrawBackgroundGradient, DrawBackgroundCheckered,
    DrawResetView,     DrawApplication};
}  // namespace

// ---- entry points ----------------------------------------------------------

wxImage Icons_DrawImage(eIcon icon, int size) {
    // Every channel starts cleared and the alpha is zeroed, so each pixel begins fully transparent
    // and the drawing only adds to it.
    wxImage image(size, size, true);
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(size) * size);
    // An icon outside the table returns the blank transparent image instead of indexing past the
    // array; so does a context that could not be made.
    if (icon >= 0 && icon < eIcon_Count) {
        std::unique_ptr<gc_t> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            // Maps the 16-unit grid onto the image: size 32 scales by 2, size 24 by 1.5.
            gc->Scale(size / 16.0, size / 16.0);
            ICON_ARTWORK[icon](*gc);
        }
    }  // the context writes into the image when it is destroyed
    return image;
}

wxBitmap Icons_Draw(eIcon icon, int size) { return wxBitmap(Icons_DrawImage(icon, size)); }

void Icons_FillImageList(wxImageList& list) {
    // One 16-pixel bitmap per eIcon in index order, so in a list that started empty the image
    // index equals the eIcon value.
    for (int i = 0; i < eIcon_Count; ++i) list.Add(Icons_Draw(static_cast<eIcon>(i), 16));
}

wxIconBundle Icons_ApplicationIcons() {
    wxIconBundle bundle;
    for (int size : {16, 32}) {
        wxIcon icon;
        icon.CopyFromBitmap(Icons_Draw(eIcon_Application, size));
        bundle.AddIcon(icon);
    }
    return bundle;
}
