// The texture page's tables: tcMod kinds and their page texts, wrap and
// filter texts and their GL values, and reading a number typed into a field
// the same way in every locale. No wx, no GL calls (GL enumerators only).
#pragma once
#include <GL/glew.h>

#include <string>

// The page text of a tcMod kind ("Scroll", ...); null for a kind the page
// has no row for (turb, stretch, anything unknown).
const char* TCMod_PageText(int kind);
// The tcMod kind of a page text; -1 when no row carries it.
int TCMod_KindOfText(const std::string& text);

// Wrap texts: "Repeat", "Clamp", "Clamp To Edge".
extern const char* const WRAP_TEXTS[3];
// GL_CLAMP -> "Clamp", GL_CLAMP_TO_EDGE -> "Clamp To Edge", else "Repeat".
const char* Wrap_Text(GLenum wrap);
// An unknown text gives GL_REPEAT.
GLenum Wrap_OfText(const std::string& text);

// Filter texts: "Nearest", "Bilinear", "Trilinear".
extern const char* const FILTER_TEXTS[3];
struct filterPair_t {
    GLenum minFilter;
    GLenum magFilter;
};
// The (minification, magnification) pair for a filter text and the mipmap
// switch; an unknown text reads as "Trilinear".
filterPair_t Filter_OfText(const std::string& text, bool mipmaps);
// The text and mipmap switch that show a minification filter.
struct filterShown_t {
    const char* text;
    bool mipmaps;
};
filterShown_t Filter_Shown(GLenum minFilter);

// The longest leading decimal number of text (white space, optional sign,
// digits with an optional fraction, optional exponent), read with a point
// whatever the process locale. 0 when the text starts with no number (a
// letter, "inf", "nan", empty) or the number does not fit a finite float.
float Field_ReadNumber(const char* text);
// value as "%f" with a point whatever the locale.
std::string Field_FormatFloat(float value);
// value truncated toward zero as "%i"; values beyond int become its limits.
std::string Field_FormatInt(float value);
