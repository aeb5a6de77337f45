// CFileDrawer: draws the shaders of material files into PNG pictures on one
// off-screen GL context, each file exactly as a run on that file alone
// draws it: its own search paths, a freshly started renderer on a context
// put back to a new context's state, and none of the shaders of the file
// before. Only the decoded textures of files that the name still finds
// are kept from one file to the next (CTextureKeeper). No wx.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "offscreencontext.h"
#include "renderargs.h"
#include "renderer/scene/previewscene.h"
#include "texturekeeper.h"

class CCliLog;
class CShader;
struct pendingPicture_t;

// What drawing one file came to.
struct fileTally_t {
    unsigned shaders = 0;        // shaders asked for (every non-"$" shader with --all)
    unsigned pictures = 0;       // pictures written
    unsigned failedShaders = 0;  // shaders whose drawing reported an error or whose picture was not written
};

class CFileDrawer {
public:
    // args and log must outlive the drawer; log counts the errors.
    CFileDrawer(const renderArgs_t& args, const CCliLog& log) : m_args(args), m_log(log) {}
    ~CFileDrawer() { Close(); }
    CFileDrawer(const CFileDrawer&) = delete;
    CFileDrawer& operator=(const CFileDrawer&) = delete;

    // Makes the context current; false, with the reason kept for Draw's
    // report, when no OpenGL can be had. Keeping textures from file to file
    // is for a drawer of several files.
    bool Open(bool keepTextures);
    // Draws file: with outFolder, every shader of the file into it (made
    // when missing), otherwise the shader of the arguments into their OUT.
    // The "Wrote:" lines go to results; every failure is reported through
    // the console. Frees what the file left but the built-in textures and
    // (when Open was asked to keep them) the decoded textures of files.
    fileTally_t Draw(const std::string& file, const std::string& outFolder, std::FILE* results);
    // Frees the kept textures and the context; safe to repeat.
    void Close();

private:
    void DrawAll(const std::string& file, const std::string& outFolder, std::FILE* results, fileTally_t& tally);
    void DrawOne(const std::string& file, std::FILE* results, fileTally_t& tally);
    std::vector<unsigned char> DrawFrame(CShader* shader);
    void CommitPictures(const std::string& outFolder, std::vector<pendingPicture_t>& pictures);
    void FreeFile();

    const renderArgs_t& m_args;
    const CCliLog& m_log;
    COffscreenContext m_context;
    CPreviewScene m_scene;
    CTextureKeeper m_keeper;
    std::string m_noContext;  // why Open could not make a context; empty when it did
};

// The folder part of path: "." for a bare name, "/" for a name in the root.
std::string Render_FolderOf(const std::string& path);
bool Render_IsFolder(const std::string& path);
// Makes folder and the folders above it when missing; false, reported,
// when one cannot be made or a file of that name is in the way.
bool Render_MakeFolder(const std::string& folder);
