// Generated ".shader" text for the benchmarks: a file of many shaders with
// 1 to 3 stages each, a realistic mix of commands and comments. Plain
// strings only; no engine headers.
#pragma once
#include <string>

namespace benchtext {

// One stage block; kind picks one of a few typical shapes.
inline std::string StageBlock(int i, int kind) {
    const std::string n = std::to_string(i);
    switch (kind) {
    case 0:
        return "\t{\n\t\tmap textures/bench/base_" + n +
               ".tga\n\t\trgbGen identity\n\t\ttcMod scroll 0.05 -0.25\n\t}\n";
    case 1:
        return "\t{\n\t\tmap $bakedlight\n\t\tblendFunc GL_DST_COLOR GL_ZERO\n"
               "\t\tdepthFunc equal\n\t}\n";
    default:
        return "\t{\t// glow\n\t\tclampmap textures/bench/glow_" + n +
               ".tga\n\t\tblendFunc add\n\t\trgbGen wave sin 0.5 0.5 0 0.2\n"
               "\t\ttcMod stretch sin 0.8 0.2 0 1\n\t}\n";
    }
}

// count shaders named textures/bench/shader_N (about 282 bytes each).
inline std::string ShaderFile(int count) {
    std::string text = "// Generated for the reader benchmark.\n\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "textures/bench/shader_" + n + "\n{\n";
        text += "\tqer_editorimage textures/bench/base_" + n + ".tga\n";
        if (i % 3 == 0) text += "\tsurfaceparm nolight\n";
        if (i % 4 == 1) text += "\tcull none\n";
        const int stages = 1 + i % 3;
        for (int s = 0; s < stages; ++s) text += StageBlock(i, (i + s) % 3);
        text += "}\n\n";
    }
    return text;
}

}  // namespace benchtext
