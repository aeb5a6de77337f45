// Helpers shared by the renderer's GL tests: the capabilities the test
// context offers, counters on GLEW's extension entry points (so a test sees
// the GL calls really issued), a tiny GLSL program, and console capture.
#pragma once
#include <GL/glew.h>

#include <string>

#include "renderer/gl/renderstate.h"

// What the test context offers, found with glewIsSupported.
renderCapabilities_t GLTest_DetectCapabilities();

// Calls that reached the driver through GLEW's extension entry points while
// a CEntryPointCounter was alive.
struct entryPointCounts_t {
    int activeTexture;        // glActiveTextureARB
    int clientActiveTexture;  // glClientActiveTextureARB
    int bindFrameBuffer;      // glBindFramebufferEXT
    int bindRenderBuffer;     // glBindRenderbufferEXT
    int useProgram;           // glUseProgramObjectARB
    int bindBuffer;           // glBindBufferARB
    int Total() const {
        return activeTexture + clientActiveTexture + bindFrameBuffer + bindRenderBuffer + useProgram + bindBuffer;
    }
};

// Replaces GLEW's pointers with counting wrappers that forward to the driver;
// the destructor puts the originals back.
class CEntryPointCounter {
public:
    CEntryPointCounter();
    ~CEntryPointCounter();
    CEntryPointCounter(const CEntryPointCounter&) = delete;
    CEntryPointCounter& operator=(const CEntryPointCounter&) = delete;
    const entryPointCounts_t& Counts() const;
};

// Links a program that draws in a flat colour; 0 when GLSL is missing.
GLhandleARB GLTest_CreateFlatProgram();

// Saves all server and client attributes of the current context and puts
// them back when it goes, so a test leaves GL as it found it (the state
// cache is reset by every fixture that uses it).
class CGLStateGuard {
public:
    CGLStateGuard();
    ~CGLStateGuard();
    CGLStateGuard(const CGLStateGuard&) = delete;
    CGLStateGuard& operator=(const CGLStateGuard&) = delete;
};

// Starts the console for the test and keeps what it logs (standard output
// and error are captured meanwhile); stops it again.
class CConsoleCapture {
public:
    CConsoleCapture();
    ~CConsoleCapture();
    std::string Text() const;
};
