// Fuzzing harness of the window layout file reader: each input is read as
// a layout document from memory. Harness code only; no windows.
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstddef>
#include <cstdint>

#include "shell/layoutfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer initializer;
    wxLog::EnableLogging(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxMemoryInputStream stream(data, size);
    layout_t layout;
    Layout_Read(stream, layout);
    return 0;
}
