// The editor's name and version, written once: the main window's title and
// the first line of the About box. No wx. No engine.
#pragma once

inline constexpr char EDITOR_TITLE[] = "Vantrel v0.03";
