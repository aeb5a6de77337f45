// The texture page's tables: tcMod kinds and their page texts, wrap texts
// and their GL values (both name tables of the pages' kind), and the filter
// texts with the GL filter pairs they stand for. No windows, no GL calls
// (GL enumerators only).
#pragma once
#include <GL/glew.h>

#include <string>

#include "widgets/nametable.h"

// tcMod kinds: "Scroll", "Rotate", "Scale", "Translate", "Transform"; turb,
// stretch and unknown kinds have no row (TextOf gives null).
extern const NameTable TCMOD_TABLE;

// Wrap modes: "Repeat", "Clamp", "Clamp To Edge".
extern const NameTable WRAP_TABLE;
// GL_CLAMP -> "Clamp", GL_CLAMP_TO_EDGE -> "Clamp To Edge", else "Repeat".
const char* Wrap_Text(GLenum wrap);
// An unknown text gives GL_REPEAT.
GLenum Wrap_OfText(const wxString& text);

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
