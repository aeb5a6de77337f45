// Tables of the texture page. No windows, no GL calls.
#include "views/pages/texturetables.h"

#include "document/shader/shaderstage.h"

namespace {
// Both directions use the first matching row.
const nameValue_t TCMOD_ROWS[] = {{"Scroll", TCMOD_SCROLL},
                                  {"Rotate", TCMOD_ROTATE},
                                  {"Scale", TCMOD_SCALE},
                                  {"Translate", TCMOD_TRANSLATE},
                                  {"Transform", TCMOD_TRANSFORM}};
// Wrap modes paired with their GL values. Wrap_Text falls back to this array's first row.
const nameValue_t WRAP_ROWS[] = {{"Repeat", GL_REPEAT},
                                 {"Clamp", GL_CLAMP},
                                 {"Clamp To Edge", GL_CLAMP_TO_EDGE}};
}  // namespace

const NameTable TCMOD_TABLE(TCMOD_ROWS);
const NameTable WRAP_TABLE(WRAP_ROWS);
const char* const FILTER_TEXTS[3] = {"Nearest", "Bilinear", "Trilinear"};

// A wrap value without a row, such as GL_MIRRORED_REPEAT, shows as "Repeat".
const char* Wrap_Text(GLenum wrap) {
    const char* text = WRAP_TABLE.TextOf(static_cast<int>(wrap));
    return text ? text : WRAP_ROWS[0].text;
}

GLenum Wrap_OfText(const wxString& text) {
    return static_cast<GLenum>(WRAP_TABLE.ValueOf(text, GL_REPEAT));
}

// Without mipmaps, Bilinear and Trilinear both give GL_LINEAR for minification. Magnification is
// GL_NEAREST only for Nearest and GL_LINEAR otherwise.
filterPair_t Filter_OfText(const std::string& text, bool mipmaps) {
    if (text == FILTER_TEXTS[0])
        return {mipmaps ? GLenum(GL_NEAREST_MIPMAP_NEAREST) : GLenum(GL_NEAREST), GL_NEAREST};
    if (text == FILTER_TEXTS[1])
        return {mipmaps ? GLenum(GL_LINEAR_MIPMAP_NEAREST) : GLenum(GL_LINEAR), GL_LINEAR};
    return {mipmaps ? GLenum(GL_LINEAR_MIPMAP_LINEAR) : GLenum(GL_LINEAR), GL_LINEAR};
}

filterShown_t Filter_Shown(GLenum minFilter) {
    switch (minFilter) {
        case GL_NEAREST: return {FILTER_TEXTS[0], false};
        // GL_LINEAR shows as "Trilinear" without mipmaps, which Filter_OfText turns back into
        // GL_LINEAR.
        case GL_LINEAR: return {FILTER_TEXTS[2], false};
        case GL_NEAREST_MIPMAP_NEAREST: return {FILTER_TEXTS[0], true};
        // Both mixed mipmap filters show as "Bilinear", and reading that text back gives
        // GL_LINEAR_MIPMAP_NEAREST.
        case GL_LINEAR_MIPMAP_NEAREST:
        case GL_NEAREST_MIPMAP_LINEAR: return {FILTER_TEXTS[1], true};
        // Any other value, GL_LINEAR_MIPMAP_LINEAR among them, shows as "Trilinear" with mipmaps.
        default: return {FILTER_TEXTS[2], true};
    }
}
