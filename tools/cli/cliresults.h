// The results stream of vantrel-cli and vantrel-cli-render: the real
// standard output kept for the command's results while descriptor 1 goes to
// /dev/null, and its close, where a write that failed becomes a failure of
// the run. No GL. No wx.
#pragma once
#include <cstdio>

// A stream on the real standard output, descriptor 1 pointed at /dev/null;
// null, with a message naming program on the standard error, when that
// cannot be arranged. Written in blocks of bufferBytes (0: the default).
// One per process.
std::FILE* Cli_TakeResultsStream(const char* program, size_t bufferBytes);

// Flushes and closes results. False, with a message naming program and the
// system's reason on the standard error, when any write to it failed (a full
// disk, a reader that went away while SIGPIPE is ignored).
bool Cli_CloseResultsStream(std::FILE* results, const char* program);
