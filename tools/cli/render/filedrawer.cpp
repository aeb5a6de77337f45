// Drawing material files into pictures on one off-screen context: search
// paths, renderer start and stop per file, one frame per picture, and what
// is freed between files. No wx.
//
// Sections: folders, search paths, one file, pictures, freeing.
#include "filedrawer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <GL/glew.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "clilog.h"
#include "cliload.h"
#include "clirender.h"
#include "document/core/console.h"
#include "document/core/datafolder.h"
#include "document/core/ticks.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/texture/texturemanager.h"
#include "document/vfs/vfs.h"
#include "picturename.h"
#include "pngfile.h"
#include "renderer/gl/renderstate.h"
#include "renderer/program/programmanager.h"

namespace {

CConsole* Console() { return CConsole::GetInstance(); }

// The data folder the other programs use: beside the program, else the
// installed one (PREFIX/share/vantrel/data); empty, with a warning, when the
// program's own folder cannot be read (never the working folder's "data").
std::string DefaultDataFolder(const std::string& file) {
    const std::string folder = Cli_ProgramFolder();
    if (folder.empty()) {
        Console()->PrintWarning("The folder of the program cannot be read from /proc/self/exe, so no data "
                                "folder is known (--data DIR gives one); textures come from the folder of %s "
                                "only.\n", file.c_str());
        return std::string();
    }
    const std::string data = Engine_DataFolderFor(folder + "/" + CLI_RENDER_PROGRAM);
    if (!Render_IsFolder(data))
        Console()->PrintWarning("No data folder beside the program or installed (%s); textures come from the "
                                "folder of %s only.\n", data.c_str(), file.c_str());
    return data;
}

// The search paths: the data folder, then the folder of the material file.
// A folder the file system cannot take is reported and left out.
std::string SearchPaths(const renderArgs_t& args, const std::string& file) {
    const std::string data = args.dataFolder.empty() ? DefaultDataFolder(file) : args.dataFolder;
    if (!args.dataFolder.empty() && !Render_IsFolder(data))
        Console()->PrintError("The data folder %s is not a folder.\n", data.c_str());
    std::string paths;
    for (const std::string& folder : {data, Render_FolderOf(file)}) {
        if (folder.empty()) continue;
        if (folder.find(';') != std::string::npos || folder.size() >= VFS_MAX_NAME) {
            Console()->PrintWarning("Textures are not searched in %s (a ';' or too long a name).\n", folder.c_str());
            continue;
        }
        paths += (paths.empty() ? "" : ";") + folder;
    }
    return paths;
}

}  // namespace

// ---- folders ------------------------------------------------------------------

std::string Render_FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool Render_IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Each folder of the path from the first that is missing; another process
// making one of them at the same time is no failure.
bool Render_MakeFolder(const std::string& folder) {
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (!part.empty() && !Render_IsFolder(part) && mkdir(part.c_str(), 0777) != 0 &&
            !(errno == EEXIST && Render_IsFolder(part))) {
            Console()->PrintError("Unable to make the folder %s: %s.\n", part.c_str(),
                                  errno == EEXIST ? "a file of that name exists" : std::strerror(errno));
            return false;
        }
        if (end == std::string::npos) return true;
    }
}

// ---- one file -----------------------------------------------------------------

bool CFileDrawer::Open(bool keepTextures) {
    if (!m_context.Create(m_args.width, m_args.height, m_noContext)) {
        if (m_noContext.empty()) m_noContext = "the context could not be made";
        return false;
    }
    m_noContext.clear();
    if (keepTextures) CTextureManager::GetInstance()->SetKeeper(&m_keeper);
    // The state every file starts from: a new context's.
    CRenderState::GetInstance()->SaveNewContextState();
    return true;
}

fileTally_t CFileDrawer::Draw(const std::string& file, const std::string& outFolder, std::FILE* results) {
    fileTally_t tally;
    vfs_startup(SearchPaths(m_args, file).c_str());
    if (!m_context.IsCurrent()) {
        Console()->PrintError("No OpenGL can be had without a display: %s. Nothing was drawn.\n",
                              m_noContext.c_str());
    } else {
        m_scene.SetModelName(m_args.model);
        m_scene.SetBackground(m_args.background);
        Engine_SetFixedTicks(static_cast<int32_t>(m_args.timeMs));
        m_scene.Start(m_args.width, m_args.height, m_args.glsl);
        if (m_scene.LoadModel() && Cli_LoadShaderFile(file, m_log)) {
            if (outFolder.empty()) DrawOne(file, results, tally);
            else DrawAll(file, outFolder, results, tally);
        }
        FreeFile();
    }
    vfs_shutdown();
    return tally;
}

// ---- pictures -----------------------------------------------------------------

// Draws one frame of shader and reads it back: width x height RGBA bytes.
std::vector<unsigned char> CFileDrawer::DrawFrame(CShader* shader) {
    m_scene.DrawPicture(shader);
    std::vector<unsigned char> pixels(static_cast<size_t>(m_args.width) * static_cast<size_t>(m_args.height) * 4);
    glReadPixels(0, 0, m_args.width, m_args.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// One picture of DrawAll: written under a temporary name, then renamed.
struct pendingPicture_t {
    std::string shader;     // the shader's name
    std::string path;       // the picture's name in the output folder
    std::unique_ptr<CAtomicFile> file;  // closed, not yet renamed; null when the picture was not written
    unsigned errors = 0;    // errors reported while drawing and writing it
};

// Every shader the file defined (built-in "$" shaders are left out). The
// pictures are written under temporary names, put on the disk with one
// sync and then renamed; a shader whose drawing reported an error, or
// whose picture was not written, is named on the standard error and
// counted.
void CFileDrawer::DrawAll(const std::string& file, const std::string& outFolder, std::FILE* results,
                          fileTally_t& tally) {
    if (!Render_MakeFolder(outFolder)) return;
    const CShaderManager* manager = CShaderManager::GetInstance();
    std::vector<pendingPicture_t> pictures;
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        CShader* shader = manager->GetShader(i);
        if (shader->GetName()[0] == '$') continue;
        pendingPicture_t picture;
        picture.shader = shader->GetName();
        picture.path = outFolder + "/" + Render_PictureName(picture.shader);
        const unsigned errorsBefore = m_log.GetErrorCount();
        std::string error;
        picture.file = Png_WriteTemporary(picture.path, m_args.width, m_args.height, DrawFrame(shader), error);
        if (!picture.file) Console()->PrintError("Unable to write %s: %s.\n", picture.path.c_str(), error.c_str());
        picture.errors = m_log.GetErrorCount() - errorsBefore;
        pictures.push_back(std::move(picture));
    }
    CommitPictures(outFolder, pictures);
    for (const pendingPicture_t& picture : pictures) {
        ++tally.shaders;
        if (picture.file) {
            ++tally.pictures;
            std::fprintf(results, "Wrote: %s\n", picture.path.c_str());
        }
        if (picture.file && picture.errors == 0) continue;
        ++tally.failedShaders;
        std::fflush(results);
        std::fprintf(stderr, "Failed: shader %s of %s (%u error%s).\n", picture.shader.c_str(), file.c_str(),
                     picture.errors, picture.errors == 1 ? "" : "s");
    }
    std::fflush(results);
}

// One sync for the folder's pictures, then each renamed over its target; a
// picture that fails is reported and its temporary file dropped.
void CFileDrawer::CommitPictures(const std::string& outFolder, std::vector<pendingPicture_t>& pictures) {
    std::string error;
    bool any = false;
    for (const pendingPicture_t& picture : pictures) any = any || picture.file;
    if (any && !AtomicFile_SyncFileSystem(outFolder, &error)) {
        for (pendingPicture_t& picture : pictures) {
            if (!picture.file) continue;
            Console()->PrintError("Unable to write %s: %s.\n", picture.path.c_str(), error.c_str());
            picture.file.reset();
            ++picture.errors;
        }
    }
    for (pendingPicture_t& picture : pictures) {
        if (!picture.file || picture.file->Replace()) continue;
        Console()->PrintError("Unable to write %s: %s.\n", picture.path.c_str(), picture.file->GetErrorText().c_str());
        picture.file.reset();
        ++picture.errors;
    }
}

void CFileDrawer::DrawOne(const std::string& file, std::FILE* results, fileTally_t& tally) {
    tally.shaders = 1;
    CShader* shader = CShaderManager::GetInstance()->FindShader(m_args.shader.c_str());
    if (!shader) {
        Console()->PrintError("No shader named %s in %s.\n", m_args.shader.c_str(), file.c_str());
        tally.failedShaders = 1;
        return;
    }
    std::string error;
    const bool written = Png_WriteRGB(m_args.out, m_args.width, m_args.height, DrawFrame(shader), error);
    if (written) {
        std::fprintf(results, "Wrote: %s\n", m_args.out.c_str());
        std::fflush(results);
    } else {
        Console()->PrintError("Unable to write %s: %s.\n", m_args.out.c_str(), error.c_str());
    }
    tally.pictures = written;
    tally.failedShaders = !written;
}

// ---- freeing --------------------------------------------------------------------

// Frees what the scene and the file left in the managers, in the editor's
// exit order, while the context is still current. The built-in textures
// (made the same for every file) and the kept textures of files stay; the
// context goes back to a new context's state.
void CFileDrawer::FreeFile() {
    CShaderManager::GetInstance()->Shutdown();
    CProgramManager::GetInstance()->FreeAll();
    CTextureManager::GetInstance()->FreeFileTextures();
    m_scene.Stop();
    CRenderState::GetInstance()->RestoreNewContextState();
}

void CFileDrawer::Close() {
    if (!m_context.IsCurrent()) return;
    CTextureManager::GetInstance()->SetKeeper(nullptr);
    CTextureManager::GetInstance()->FreeAll();
    m_keeper.Clear();  // deleted on the context they were made on
    m_context.Destroy();
}
