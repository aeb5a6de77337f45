// The sample materials shipped in data/materials: each file reads without an
// error or a warning and defines the shaders it is known for, and every
// texture or GLSL program a sample names is a file of the data folder that
// the engine can read (so renaming or breaking one cannot go unnoticed).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/shader/shader.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/image.h"
#include "lshader_fixture.h"

namespace {

struct sampleFile_t {
    const char* name;  // in data/materials
    std::vector<const char*> shaders;  // in the order the file defines them
};

const sampleFile_t SAMPLE_FILES[] = {
    {"effects.lshader", {"effects/glowplate", "effects/grate", "effects/beacon"}},
    {"layers.lshader", {"layers/sky", "layers/fan", "layers/detail", "layers/embers"}},
    {"panels.lshader", {"panels/info", "panels/blink"}},
    {"samples.shader", {"ascii/embers", "ascii/pulse", "ascii/hatch", "ascii/panel"}},
    {"glsl_samples.lshader",
     {"glsl/textured", "glsl/normalmap", "glsl/rimlight", "glsl/distort", "glsl/invert"}},
};

// The data folder of the source tree, beside tests/.
const std::string DATA =
    (std::filesystem::path(VANTREL_TEST_SOURCE).parent_path() / "data").string();

class SampleMaterialsTest : public LShaderTest {
protected:
    // Loads one sample file into an emptied shader manager, from inside its
    // folder: the manager takes the type from the path's first full stop,
    // which a checkout's folder names may hold.
    void LoadSample(const sampleFile_t& file) {
        shaders()->Shutdown();
        shaders()->Init();
        ClearLog();
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(DATA + "/materials");
        const bool loaded = shaders()->LoadFile(file.name);
        std::filesystem::current_path(here);
        ASSERT_TRUE(loaded) << Log();
    }
};

// Every resource name a shader's stages hold: fixed textures, GLSL textures
// and GLSL program descriptions.
std::vector<std::string> ResourceNames(const CShader& shader) {
    std::vector<std::string> names;
    for (unsigned i = 0; i < shader.m_numFixedStages; ++i)
        names.push_back(shader.m_fixedStages[i]->m_textureName);
    for (unsigned i = 0; i < shader.m_numGLSLStages; ++i) {
        const CShaderStageGLSL& stage = *shader.m_glslStages[i];
        for (unsigned t = 0; t < stage.m_numTextures; ++t)
            if (stage.m_textures[t].defined) names.push_back(stage.m_textures[t].name);
        names.push_back(stage.m_programName);
    }
    return names;
}

TEST_F(SampleMaterialsTest, EveryMaterialFileOfTheDataFolderIsASampleListedHere) {
    std::set<std::string> listed, found;
    for (const sampleFile_t& file : SAMPLE_FILES) listed.insert(file.name);
    for (const auto& entry : std::filesystem::directory_iterator(DATA + "/materials"))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, listed);
}

TEST_F(SampleMaterialsTest, EachFileReadsCleanlyWithItsShaders) {
    for (const sampleFile_t& file : SAMPLE_FILES) {
        SCOPED_TRACE(file.name);
        LoadSample(file);
        EXPECT_FALSE(LogHas("Error")) << Log();
        EXPECT_FALSE(LogHas("Warning")) << Log();
        ASSERT_EQ(shaders()->GetShaderCount(), file.shaders.size()) << Log();
        for (unsigned i = 0; i < file.shaders.size(); ++i) {
            const CShader* shader = shaders()->GetShader(i);
            EXPECT_STREQ(shader->GetName(), file.shaders[i]);
            EXPECT_GT(shader->m_numFixedStages, 0u) << shader->GetName();
        }
    }
}

TEST_F(SampleMaterialsTest, EveryTextureAndProgramNamedIsAReadableFileOfTheDataFolder) {
    std::set<eImageFormat> formats;
    for (const sampleFile_t& file : SAMPLE_FILES) {
        LoadSample(file);
        for (unsigned s = 0; s < shaders()->GetShaderCount(); ++s) {
            const CShader* shader = shaders()->GetShader(s);
            for (const std::string& name : ResourceNames(*shader)) {
                SCOPED_TRACE(std::string(shader->m_name) + ": " + name);
                if (name.empty() || name[0] == '$') continue;  // built-in textures
                // The engine opens a resource under its lower-cased name.
                std::string path = name;
                for (char& c : path)
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                const std::string bytes = ReadWholeFile(DATA + "/" + path);
                ASSERT_FALSE(bytes.empty()) << "no such file in the data folder";
                const eImageFormat format = Image_FormatForPath(name.c_str());
                if (format == eImageFormat_None) continue;  // a GLSL description
                image_t image;
                EXPECT_TRUE(Image_Decode(format, reinterpret_cast<const unsigned char*>(bytes.data()),
                                         bytes.size(), image));
                formats.insert(format);
            }
        }
    }
    // The samples show that each image format the engine reads works.
    EXPECT_EQ(formats, (std::set<eImageFormat>{eImageFormat_TGA, eImageFormat_PNG, eImageFormat_JPEG}));
}

}  // namespace
