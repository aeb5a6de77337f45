// Shader registry without GL: name folding, creation, shaders for textures,
// renaming, removal, resource reload, the built-in shaders, use before Init
// and the dispatch of shader files by extension to registered readers.
#include <gtest/gtest.h>

#include <map>
#include <new>
#include <string>
#include <vector>

#include "document/core/console.h"
#include "document/materials/shadermanager.h"
#include "document/texture/texturemanager.h"
#include "report_capture.h"

namespace {

// The paths each test reader was given.
std::vector<std::string> g_asciiReads;
std::vector<std::string> g_lshaderReads;

// Both readers only record the path they were given and return true, so in the dispatch test
// LoadFile is expected to return true exactly when one of them ran. The two vectors last for the
// whole test program and SetUp does not touch them, so each test clears them before it compares.
bool ReadAscii(const char* path) {
    g_asciiReads.push_back(path);
    return true;
}
bool ReadLShader(const char* path) {
    g_lshaderReads.push_back(path);
    return true;
}

// The manager and texture manager are singletons shared by every test, so the fixture resets them
// around each test instead of building new objects.
class ShaderManagerTest : public ::testing::Test {
protected:
    // Shutdown comes first so that shaders or built-ins left by an earlier test are dropped. The
    // default textures are created before Init because Init gives the built-in shaders the Blue
    // and Black default textures, as BuiltInShadersUseTheNormalMapTextures checks.
    void SetUp() override {
        manager->Shutdown();
        textures()->CreateDefaults();
        manager->Init();
    }
    // The loaders stay registered on the singleton across Shutdown, so they are cleared here;
    // otherwise a later test's LoadFile could reach this test's reader. Shutdown runs before
    // FreeAll so the shaders are gone before the textures they point at are freed.
    void TearDown() override {
        manager->Shutdown();
        manager->SetLoader("shader", nullptr);
        manager->SetLoader("lshader", nullptr);
        textures()->FreeAll();
    }
    static CTextureManager* textures() { return CTextureManager::GetInstance(); }
    CShaderManager* manager = CShaderManager::GetInstance();
};

// Names are stored lowercased and looked up without regard to case. Creating an existing name
// returns that shader unchanged: the stage added in between is still its only one. GetShader past
// the count gives nullptr, and "wat" finds nothing because only whole names match.
TEST_F(ShaderManagerTest, NamesAreFoldedAndCreatingAnExistingNameReturnsIt) {
    CShader* water = manager->CreateShader("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_STREQ(water->GetName(), "water");
    EXPECT_EQ(manager->FindShader("WATER"), water);
    water->AddFixedStage();
    EXPECT_EQ(manager->CreateShader("water"), water);
    EXPECT_EQ(water->m_numFixedStages, 1u);
    EXPECT_EQ(manager->GetShaderCount(), 1u);
    EXPECT_EQ(manager->GetShader(0), water);
    EXPECT_EQ(manager->GetShader(1), nullptr);
    EXPECT_EQ(manager->FindShader("wat"), nullptr);
}

// The shader is named after the folded path and has one fixed stage that holds one reference on
// the texture of the same name. The first call leaves the resources unloaded (m_fixedDirty set).
TEST_F(ShaderManagerTest, ShaderForATextureHasOneStageOnThatTexture) {
    CShader* rock = manager->GetShaderForTexture("textures/Rock.tga");
    ASSERT_NE(rock, nullptr);
    EXPECT_STREQ(rock->GetName(), "textures/rock.tga");
    EXPECT_EQ(manager->FindShader("TEXTURES/ROCK.TGA"), rock);
    ASSERT_EQ(rock->m_numFixedStages, 1u);
    CShaderStageFixed* stage = rock->m_fixedStages[0];
    EXPECT_EQ(stage->m_textureName, "textures/rock.tga");
    CTexture* texture = textures()->Find("textures/rock.tga");
    EXPECT_EQ(stage->m_texture, texture);
    EXPECT_EQ(texture->GetRefCount(), 1);
    EXPECT_TRUE(rock->m_fixedDirty);  // resources not loaded yet
    EXPECT_FALSE(rock->m_nonSolid);

    // A second request for the same folded path adds no shader, stage or reference: the count and
    // the reference count both stay at 1.
    EXPECT_EQ(manager->GetShaderForTexture("textures/rock.tga"), rock);
    EXPECT_FALSE(rock->m_fixedDirty);  // asking again loads its resources
    EXPECT_EQ(stage->m_texture, texture);
    EXPECT_EQ(texture->GetRefCount(), 1);
    EXPECT_EQ(manager->GetShaderCount(), 1u);
}

TEST_F(ShaderManagerTest, RenamingFollowsTheFoldedNames) {
    CShader* a = manager->CreateShader("a");
    CShader* b = manager->CreateShader("b");
    struct renameCase_t {
        const char* from;
        const char* to;
        bool renamed;
    };
    // A rename is refused when the new name is taken, when it folds to the shader's own name, or
    // when the old name is missing. "A" -> "Sea" works because the old name is folded for lookup
    // and the new one is folded when stored.
    const renameCase_t cases[] = {
        {"a", "b", false},  // the new name exists
        {"a", "A", false},  // folds to its own name
        {"missing", "c", false},
        {"A", "Sea", true},
    };
    for (const renameCase_t& c : cases)
        EXPECT_EQ(manager->RenameShader(c.from, c.to), c.renamed) << c.from << " -> " << c.to;
    EXPECT_STREQ(a->GetName(), "sea");
    EXPECT_STREQ(b->GetName(), "b");
    EXPECT_EQ(manager->FindShader("sea"), a);
    EXPECT_EQ(manager->FindShader("a"), nullptr);
    EXPECT_EQ(manager->FindShader("c"), nullptr);
    // A rename does not move the shader in the list; a keeps index 0 ahead of b.
    EXPECT_EQ(manager->GetShader(0), a);  // keeps its place
    EXPECT_EQ(manager->GetShaderCount(), 2u);
}

// An unknown name removes nothing. Removal folds the name, keeps the order of the others, and
// drops the references the removed stages held.
TEST_F(ShaderManagerTest, RemovingDeletesOneShaderAndAnUnknownNameNothing) {
    manager->CreateShader("one");
    manager->CreateShader("two")->AddFixedStage()->SetTexture(0, "two.tga");
    manager->CreateShader("three");
    manager->RemoveShader("missing");
    EXPECT_EQ(manager->GetShaderCount(), 3u);

    CTexture* defaultTexture = textures()->GetDefaultTexture(eDefaultTexture_Default);
    // The count is read just before the removal, so only the removal's change is measured. The
    // test expects the stage set to "two.tga" to hold a reference on the default texture.
    const int references = defaultTexture->GetRefCount();
    manager->RemoveShader("TWO");
    EXPECT_EQ(manager->FindShader("two"), nullptr);
    ASSERT_EQ(manager->GetShaderCount(), 2u);
    EXPECT_STREQ(manager->GetShader(0)->GetName(), "one");
    EXPECT_STREQ(manager->GetShader(1)->GetName(), "three");
    EXPECT_EQ(defaultTexture->GetRefCount(), references - 1);  // its stage is gone
}

// Thousands of names through creation, removal and renaming: every name in
// use finds its own shader, every name given up finds none.
TEST_F(ShaderManagerTest, LookupsStayRightThroughManyRemovalsAndRenames) {
    const auto name = [](const char* prefix, int i) { return prefix + std::to_string(i); };
    std::map<std::string, CShader*> expected;
    for (int i = 0; i < 3000; ++i)
        expected[name("pack/s", i)] = manager->CreateShader(name("pack/s", i).c_str());
    // Every third shader removed, from the last one back; every seventh of
    // the others renamed (the new name folded).
    for (int i = 2999; i >= 0; --i) {
        // Going from 2999 down: 2999 is kept (2999 % 3 = 2, 2999 % 7 = 3), 2996 becomes
        // "PACK/R2996", and 21 is removed, because removal is tested before renaming.
        const std::string old = name("pack/s", i);
        if (i % 3 == 0) {
            manager->RemoveShader(old.c_str());
            expected.erase(old);
        } else if (i % 7 == 0) {
            ASSERT_TRUE(manager->RenameShader(old.c_str(), name("PACK/R", i).c_str()));
            // The map is keyed by the folded name, since that is what GetName and lookups give
            // back. The entry for the old name is copied before it is erased.
            expected[name("pack/r", i)] = expected[old];
            expected.erase(old);
        }
    }
    // 1000 multiples of 3 lie in 0..2999, so 2000 shaders are expected to remain.
    EXPECT_EQ(manager->GetShaderCount(), expected.size());
    for (const auto& [key, shader] : expected) EXPECT_EQ(manager->FindShader(key.c_str()), shader) << key;
    for (int i = 0; i < 3000; i += 3) EXPECT_EQ(manager->FindShader(name("pack/s", i).c_str()), nullptr) << i;
    for (int i = 7; i < 3000; i += 7) {
        if (i % 3 == 0) continue;  // removed, checked above
        EXPECT_EQ(manager->FindShader(name("pack/s", i).c_str()), nullptr) << i;
    }
}

// ReloadResources reaches both the listed shaders and the two built-ins. It marks fixed and GLSL
// stages dirty, clears each first stage's texture pointer and drops the references: a.tga and the
// Blue default texture fall to 0.
TEST_F(ShaderManagerTest, ReloadResourcesMarksEveryShaderDirtyAndReleasesTextures) {
    CShader* a = manager->GetShaderForTexture("a.tga");
    CShader* b = manager->CreateShader("b");
    b->AddFixedStage();
    // The loads give the reload something to undo; the ASSERT confirms that both shaders start
    // clean.
    a->LoadResources();
    b->LoadResources();
    ASSERT_FALSE(a->m_fixedDirty || b->m_fixedDirty);
    manager->ReloadResources();
    for (CShader* shader : {a, b, manager->GetBuiltInShader(0), manager->GetBuiltInShader(1)}) {
        EXPECT_TRUE(shader->m_fixedDirty) << shader->GetName();
        EXPECT_TRUE(shader->m_glslDirty) << shader->GetName();
        EXPECT_EQ(shader->m_fixedStages[0]->m_texture, nullptr);
    }
    EXPECT_EQ(textures()->Find("a.tga")->GetRefCount(), 0);
    EXPECT_EQ(textures()->GetDefaultTexture(eDefaultTexture_Blue)->GetRefCount(), 0);
}

TEST_F(ShaderManagerTest, BuiltInShadersUseTheNormalMapTextures) {
    const eDefaultTexture slots[2] = {eDefaultTexture_Blue, eDefaultTexture_Black};
    manager->Init();  // a second Init replaces the built-in shaders
    for (unsigned i = 0; i < 2; ++i) {
        CShader* shader = manager->GetBuiltInShader(i);
        ASSERT_NE(shader, nullptr);
        ASSERT_EQ(shader->m_numFixedStages, 1u);
        CShaderStageFixed* stage = shader->m_fixedStages[0];
        CTexture* texture = textures()->GetDefaultTexture(slots[i]);
        EXPECT_EQ(stage->m_texture, texture);
        EXPECT_EQ(stage->m_textureName, texture->m_name);
        EXPECT_EQ(stage->m_wrapS, GLenum(GL_REPEAT));
        EXPECT_EQ(stage->m_wrapT, GLenum(GL_REPEAT));
        EXPECT_TRUE(stage->m_normalMap);
        EXPECT_TRUE(texture->m_normalMap);
        // After the second Init the count is 1, not 2, so the replaced built-ins released their
        // references. Neither built-in touches the Default texture, whose count stays 0.
        EXPECT_EQ(texture->GetRefCount(), 1);
    }
    EXPECT_EQ(manager->GetShaderCount(), 0u);  // kept outside the list
    EXPECT_EQ(textures()->GetDefaultTexture(eDefaultTexture_Default)->GetRefCount(), 0);
    manager->Shutdown();
    EXPECT_EQ(manager->GetBuiltInShader(0), nullptr);
    EXPECT_EQ(textures()->GetDefaultTexture(eDefaultTexture_Blue)->GetRefCount(), 0);
}

// After Shutdown the list is empty. CreateShader and GetShaderForTexture return nullptr and report
// a source error, and ReloadResources fails the m_initialized assert. Lookups, rename and remove
// still run and simply find nothing.
TEST_F(ShaderManagerTest, CreatingBeforeInitIsAFatalErrorAndCreatesNothing) {
    manager->CreateShader("kept");
    manager->Shutdown();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(manager->GetShaderCount(), 0u);
    EXPECT_EQ(manager->FindShader("kept"), nullptr);

    CShader* created = manager->GetBuiltInShader(0);
    std::string err = CaptureReports([&] { created = manager->CreateShader("x"); });
    EXPECT_EQ(created, nullptr);
    EXPECT_TRUE(HasSourceReport(err, "ShaderManager not initialized. ", "materials/shadermanager.cpp"))
        << err;
    err = CaptureReports([&] { created = manager->GetShaderForTexture("x.tga"); });
    EXPECT_EQ(created, nullptr);
    EXPECT_TRUE(HasSourceReport(err, "ShaderManager not initialized. ", "materials/shadermanager.cpp"))
        << err;
    err = CaptureReports([&] { manager->ReloadResources(); });
    EXPECT_TRUE(HasAssertReport(err, "m_initialized", "materials/shadermanager.cpp")) << err;
    EXPECT_EQ(manager->GetShaderCount(), 0u);
    EXPECT_EQ(manager->FindShader("x"), nullptr);
    EXPECT_FALSE(manager->RenameShader("x", "y"));
    manager->RemoveShader("x");  // works, finds nothing
}

// At 511 characters the length assert is reported, but the shader is still created and folded. At
// 600 the name is refused outright and never cut to fit.
TEST_F(ShaderManagerTest, A511CharacterNameIsReportedAndStoredAndLongerOnesAreRefused) {
    const std::string name511(511, 'N');
    std::string err;
    CShader* shader = nullptr;
    err = CaptureReports([&] { shader = manager->CreateShader(name511.c_str()); });
    EXPECT_TRUE(HasAssertReport(err, "strlen(name)<(SHADER_MAX_NAME_LENGTH-1)",
                                "shader/shader.cpp", "Shader name exceeds maximum length"));
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(std::string(shader->GetName()), std::string(511, 'n'));

    // 600 characters do not fit: never cut to the 511 of another shader, so
    // no shader has that name and none can be given it.
    const std::string name600 = name511 + std::string(89, 'x');
    CShader* created = nullptr;
    CConsole::GetInstance()->Init(65535, 255, 24, 64, 32);
    err = CaptureReports([&] { created = manager->CreateShader(name600.c_str()); });
    CConsole::GetInstance()->Release();
    EXPECT_EQ(created, nullptr);
    // The report quotes the first 40 characters as given (uppercase, not folded), followed by
    // "...", with the byte count and the 510 limit.
    EXPECT_NE(err.find("Error: Shader name of 600 bytes is longer than 510 (" + std::string(40, 'N') + "...)."),
              std::string::npos)
        << err;
    EXPECT_EQ(manager->FindShader(name600.c_str()), nullptr);
    EXPECT_EQ(manager->GetShaderCount(), 1u);
    // Neither renaming from the 600-character name nor to it works, and removing it leaves alone
    // the 511-character shader that shares its first 511 characters; that shader can still be
    // renamed.
    EXPECT_FALSE(manager->RenameShader(name600.c_str(), "short"));
    EXPECT_FALSE(manager->RenameShader(name511.c_str(), name600.c_str()));
    manager->RemoveShader(name600.c_str());
    EXPECT_EQ(manager->FindShader(name511.c_str()), shader);
    EXPECT_TRUE(manager->RenameShader(name511.c_str(), "short"));
    EXPECT_EQ(manager->FindShader("short"), shader);
}

// The extension is matched without regard to case, both in the path ("walls.SHADER") and in the
// registration ("LShader"). Per the cases, it is everything after the first dot of the whole path,
// so "walls.shader.bak", "trailing." and "a.txt" reach no reader. The reader gets the path exactly
// as passed.
TEST_F(ShaderManagerTest, FilesGoToTheReaderOfTheirExtension) {
    manager->SetLoader("shader", &ReadAscii);
    manager->SetLoader("LShader", &ReadLShader);
    struct fileCase_t {
        const char* path;
        int reader;  // 0 none, 1 ASCII, 2 lshader
    };
    const fileCase_t cases[] = {
        {"walls.SHADER", 1},
        {"scripts/walls.shader", 1},
        {"maps/base.v2/walls.shader", 0},  // extension "v2/walls.shader"
        {"sky.lshader", 2},
        {"walls.shader.bak", 0},
        {"noextension", 0},
        {"trailing.", 0},
        {"a.txt", 0},
    };
    for (const fileCase_t& c : cases) {
        g_asciiReads.clear();
        g_lshaderReads.clear();
        // The readers here return true, so LoadFile is expected to return true only when a reader
        // ran.
        EXPECT_EQ(manager->LoadFile(c.path), c.reader != 0) << c.path;
        EXPECT_EQ(g_asciiReads, c.reader == 1 ? std::vector<std::string>{c.path}
                                              : std::vector<std::string>{})
            << c.path;
        EXPECT_EQ(g_lshaderReads, c.reader == 2 ? std::vector<std::string>{c.path}
                                                : std::vector<std::string>{})
            << c.path;
    }

    g_asciiReads.clear();
    // With no reader registered for the extension, LoadFile fails silently with no report; a null
    // path also fails.
    manager->SetLoader("shader", nullptr);
    const std::string err = CaptureReports([&] { EXPECT_FALSE(manager->LoadFile("walls.shader")); });
    EXPECT_EQ(err, "");
    EXPECT_TRUE(g_asciiReads.empty());
    EXPECT_FALSE(manager->LoadFile(nullptr));
}

// A reader that runs out of memory halfway: what it built so far stays.
bool ReadUntilMemoryRunsOut(const char* /*path*/) {
    CShaderManager::GetInstance()->CreateShader("halfway");
    throw std::bad_alloc();
}

// LoadFile catches the exception, returns false and writes "Out of memory while reading
// big.shader." to the console text. The shader made before the throw stays registered, and a load
// through another reader works afterwards.
TEST_F(ShaderManagerTest, AReaderRunningOutOfMemoryIsAFailedLoadAndTheNextLoadWorks) {
    CConsole* console = CConsole::GetInstance();
    console->Init(4096, 255, 24, 64, 32);
    manager->SetLoader("shader", &ReadUntilMemoryRunsOut);
    manager->SetLoader("lshader", &ReadLShader);
    bool loaded = true;
    CaptureReports([&] { loaded = manager->LoadFile("big.shader"); });
    EXPECT_FALSE(loaded);
    EXPECT_NE(std::string(console->GetText()).find("Out of memory while reading big.shader."),
              std::string::npos)
        << console->GetText();
    EXPECT_NE(manager->FindShader("halfway"), nullptr);
    g_lshaderReads.clear();
    EXPECT_TRUE(manager->LoadFile("next.lshader"));
    EXPECT_EQ(g_lshaderReads, std::vector<std::string>{"next.lshader"});
    console->Release();
}

}  // namespace
