// Shared set-up of the fuzzing harnesses: one running engine (console,
// script host, texture and shader managers) per process and a private
// scratch folder for readers that take a path. Harness code only; no GL,
// no wx.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Starts the engine once per process; later calls do nothing.
void Fuzz_StartEngine();
// Frees every shader and texture an input built, so inputs stay independent.
void Fuzz_ResetShaders();
// This process's scratch folder (created on first use, removed at exit).
const std::string& Fuzz_ScratchFolder();
// Writes data to name inside the scratch folder and returns the file's path.
std::string Fuzz_WriteScratch(const uint8_t* data, size_t size, const char* name);
