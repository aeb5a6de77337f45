// Texture and program names that are not UTF-8 (a Lua escape in an
// .lshader file makes one) on the "Textures" and "GLSL" pages: listed and
// shown byte for byte as Latin-1, and read back as the same bytes, so the
// preview loads the named file and applying the name shown keeps it.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listctrl.h>

#include <cstdio>
#include <string>

#include "common/editorids.h"
#include "doc/selection.h"
#include "document/shader/shaderstagefixed.h"
#include "document/shader/shaderstageglsl.h"
#include "document/texture/texture.h"
#include "gui/editor_helpers.h"
#include "gui/page_fixture.h"
#include "gui/texturepage_fixture.h"
#include "renderer/program/program.h"
#include "shell/frame.h"
#include "views/pages/glslpage.h"
#include "views/pages/propertiesframe.h"
#include "views/pages/texturepage.h"
#include "views/pages/texturepreviewcanvas.h"

namespace {

// The file names as raw bytes; \xE9 on its own is not a valid UTF-8 sequence.
const char TEXTURE_BYTES[] = "names\xE9.tga";  // é in Latin-1: no UTF-8
const char PROGRAM_BYTES[] = "names\xE9.glsl";
// The same names as the pages should show them, each byte taken as a Latin-1 code point, so \xE9
// becomes U+00E9.
const wchar_t TEXTURE_SHOWN[] = L"names\u00E9.tga";
const wchar_t PROGRAM_SHOWN[] = L"names\u00E9.glsl";

// Passes texture coordinate 0 through to the fragment stage.
const char VERTEX[] =
    "void main() {\n"
    "  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "  gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * gl_Vertex;\n"
    "}\n";
// Samples baseMap at that coordinate, so the program needs the stage's one texture.
const char FRAGMENT[] =
    "uniform sampler2D baseMap;\n"
    "void main() { gl_FragColor = texture2D(baseMap, gl_TexCoord[0].xy); }\n";
// The shader files have plain ASCII names, so the program file's own name is the only one that is
// not UTF-8.
const char PROGRAM[] = "vertexShaders = { \"names.vert\" }\nfragmentShaders = { \"names.frag\" }\n";

// The names reach the engine through Lua's "\xE9" escape.
const char MATERIAL[] =
    "#shader latin\n"
    "fixed = { { texMap = \"names\\xE9.tga\" } }\n"
    "glsl = { { textures = { { texMap = \"names\\xE9.tga\" } }, glslProgram = \"names\\xE9.glsl\" } }\n"
    "#endshader\n";

// Writes the files to the working folder and then reloads resources, so the pages' name lists
// already hold them when the material opens.
class PageNamesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        if (HasFatalFailure()) return;
        // The texture is 6 pixels wide; the texture test checks that width to confirm the preview
        // loaded this very file.
        WriteFile(TEXTURE_BYTES, SolidTGA(6, 2, 10, 20, 30));
        WriteFile("names.vert", VERTEX);
        WriteFile("names.frag", FRAGMENT);
        WriteFile(PROGRAM_BYTES, PROGRAM);
        WriteFile("names.lshader", MATERIAL);
        // The reload comes after every write and before the material opens; without it the new
        // files would not be listed.
        SendCommand(frame, ID_RELOAD_RESOURCES);  // lists the new files
        OpenMaterial("names.lshader");
    }
    // The files are removed after the editor has shut down, by their bare names.
    void TearDown() override {
        PageTest::TearDown();
        for (const char* name : {TEXTURE_BYTES, PROGRAM_BYTES, "names.vert", "names.frag", "names.lshader"})
            std::remove(name);
    }
};

TEST_F(PageNamesTest, TheTexturePageShowsAndKeepsANameThatIsNotUtf8) {
    wxComboBox* choices = Control<wxComboBox>(TP_TEXTURE_CHOICE);
    ASSERT_NE(choices, nullptr);
    // The entry is already listed before any stage is shown, since the list comes from the data
    // folder, not from the material.
    EXPECT_NE(choices->FindString(TEXTURE_SHOWN, true), wxNOT_FOUND) << "listed from the data folder";

    ASSERT_NO_FATAL_FAILURE(ShowStage("latin", "Fixed Path Stages", "Fixed Stage #0"));
    EXPECT_EQ(Control<wxListCtrl>(TP_TEXTURE_LIST)->GetItemText(0, 1), TEXTURE_SHOWN);
    EXPECT_EQ(choices->GetValue(), TEXTURE_SHOWN);
    const TexturePage* page = frame->GetPropertiesFrame()->GetTexturePage();
    const CTexture* previewed = page->GetPreviewCanvas()->GetTexture();
    ASSERT_NE(previewed, nullptr);
    // Comparing with the raw bytes shows the page turned é back into the one byte \xE9, not into
    // its UTF-8 pair \xC3\xA9, which would name a file that does not exist.
    EXPECT_EQ(previewed->m_name, TEXTURE_BYTES) << "the file itself, not a name made of its text";
    EXPECT_EQ(previewed->m_width, 6);

    // Applying the unchanged name must store the same bytes, so the document stays unmodified.
    Click(TP_APPLY_TEXTURE_MAP);
    EXPECT_EQ(g_selectedShaderStageFixed->m_textureName, TEXTURE_BYTES);
    EXPECT_FALSE(frame->IsModified()) << "applying the name shown changes nothing";
}

TEST_F(PageNamesTest, TheGLSLPageShowsAndKeepsAProgramNameThatIsNotUtf8) {
    wxComboBox* programs = Control<wxComboBox>(ID_GLSL_PROGRAM);
    ASSERT_NE(programs, nullptr);
    EXPECT_NE(programs->FindString(PROGRAM_SHOWN), wxNOT_FOUND) << "listed from the data folder";

    ASSERT_NO_FATAL_FAILURE(ShowStage("latin", "GLSL Path Stages", "GLSL Stage #0"));
    EXPECT_EQ(programs->GetValue(), PROGRAM_SHOWN);
    // The sampler entry for texture 0 is "0) " followed by the shown texture name, so that name is
    // converted the same way here.
    EXPECT_EQ(Control<wxComboBox>(ID_GLSL_SAMPLER)->GetString(0), wxString(L"0) ") + TEXTURE_SHOWN);

    // A linked program after the apply shows the byte name found the program file and both shader
    // files it lists.
    Click(ID_GLSL_APPLY_PROGRAM);
    const CShaderStageGLSL* stage = g_selectedShaderStageGLSL;
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->m_programName, PROGRAM_BYTES);
    ASSERT_NE(stage->m_program, nullptr);
    EXPECT_TRUE(stage->m_program->IsLinked());
}

}  // namespace
