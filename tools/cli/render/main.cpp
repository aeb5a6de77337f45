// vantrel-cli-render: draws shaders of a material file as the editor's
// preview does, off-screen through EGL, and writes PNG pictures. Started by
// "vantrel-cli render" with the arguments after "render". The standard
// output holds only the "Wrote:" lines; the engine's own notes are dropped
// and its errors and warnings reach the standard error. No wx.
//
// Sections: standard output and folders, engine, drawing, main.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <GL/glew.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cliargs.h"
#include "cliload.h"
#include "clilog.h"
#include "clirender.h"
#include "cliresults.h"
#include "document/core/console.h"
#include "document/core/datafolder.h"
#include "document/core/ticks.h"
#include "document/enginestart.h"
#include "document/materials/shadermanager.h"
#include "document/shader/shader.h"
#include "document/texture/texturemanager.h"
#include "document/vfs/vfs.h"
#include "offscreencontext.h"
#include "picturename.h"
#include "pngfile.h"
#include "renderargs.h"
#include "renderer/program/programmanager.h"
#include "renderer/scene/previewscene.h"
#include "renderer/system/systemsdl.h"

namespace {

CConsole* Console() { return CConsole::GetInstance(); }

constexpr char RENDER_PROGRAM[] = "vantrel-cli render";

// ---- standard output and folders ----------------------------------------------

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The data folder the other programs use: beside the program, else the
// installed one (PREFIX/share/vantrel/data); empty, with a warning, when the
// program's own folder cannot be read (never the working folder's "data").
std::string DefaultDataFolder(const renderArgs_t& args) {
    const std::string folder = Cli_ProgramFolder();
    if (folder.empty()) {
        Console()->PrintWarning("The folder of the program cannot be read from /proc/self/exe, so no data "
                                "folder is known (--data DIR gives one); textures come from the folder of %s "
                                "only.\n", args.file.c_str());
        return std::string();
    }
    const std::string data = Engine_DataFolderFor(folder + "/" + CLI_RENDER_PROGRAM);
    if (!IsFolder(data))
        Console()->PrintWarning("No data folder beside the program or installed (%s); textures come from the "
                                "folder of %s only.\n", data.c_str(), args.file.c_str());
    return data;
}

// The search paths: the data folder, then the folder of the material file.
// A folder the file system cannot take is reported and left out.
std::string SearchPaths(const renderArgs_t& args) {
    const std::string data = args.dataFolder.empty() ? DefaultDataFolder(args) : args.dataFolder;
    if (!args.dataFolder.empty() && !IsFolder(data))
        Console()->PrintError("The data folder %s is not a folder.\n", data.c_str());
    std::string paths;
    for (const std::string& folder : {data, FolderOf(args.file)}) {
        if (folder.empty()) continue;
        if (folder.find(';') != std::string::npos || folder.size() >= VFS_MAX_NAME) {
            Console()->PrintWarning("Textures are not searched in %s (a ';' or too long a name).\n", folder.c_str());
            continue;
        }
        paths += (paths.empty() ? "" : ";") + folder;
    }
    return paths;
}

// ---- engine -------------------------------------------------------------------

// Frees what the scene and the file left in the managers, in the editor's
// exit order, while the context is still current.
void FreeResources(CPreviewScene& scene) {
    Engine_BeginShutdown();
    CShaderManager::GetInstance()->Shutdown();
    CProgramManager::GetInstance()->FreeAll();
    CTextureManager::GetInstance()->FreeAll();
    scene.Stop();
}

// ---- drawing ------------------------------------------------------------------

// Draws one frame of shader and writes it to path; reports failures.
void RenderPicture(CPreviewScene& scene, CShader* shader, const renderArgs_t& args, const std::string& path,
                   std::FILE* results) {
    scene.DrawPicture(shader);
    std::vector<unsigned char> pixels(static_cast<size_t>(args.width) * static_cast<size_t>(args.height) * 4);
    glReadPixels(0, 0, args.width, args.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::string error;
    if (!Png_WriteRGB(path, args.width, args.height, pixels, error)) {
        Console()->PrintError("Unable to write %s: %s.\n", path.c_str(), error.c_str());
        return;
    }
    std::fprintf(results, "Wrote: %s\n", path.c_str());
    std::fflush(results);
}

bool MakeFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0777) == 0 || (errno == EEXIST && IsFolder(folder))) return true;
    Console()->PrintError("Unable to make the folder %s: %s.\n", folder.c_str(),
                          errno == EEXIST ? "a file of that name exists" : std::strerror(errno));
    return false;
}

// Every shader the file defined (built-in "$" shaders are left out).
void RenderAll(CPreviewScene& scene, const renderArgs_t& args, std::FILE* results) {
    if (!MakeFolder(args.allFolder)) return;
    const CShaderManager* manager = CShaderManager::GetInstance();
    for (unsigned i = 0; i < manager->GetShaderCount(); ++i) {
        CShader* shader = manager->GetShader(i);
        if (shader->GetName()[0] == '$') continue;
        RenderPicture(scene, shader, args, args.allFolder + "/" + Render_PictureName(shader->GetName()), results);
    }
}

void RenderOne(CPreviewScene& scene, const renderArgs_t& args, std::FILE* results) {
    CShader* shader = CShaderManager::GetInstance()->FindShader(args.shader.c_str());
    if (!shader) {
        Console()->PrintError("No shader named %s in %s.\n", args.shader.c_str(), args.file.c_str());
        return;
    }
    RenderPicture(scene, shader, args, args.out, results);
}

// Starts GL and the scene, loads the file and draws; every failure is
// reported through the console, where log counts it.
void Render(const renderArgs_t& args, const CCliLog& log, std::FILE* results) {
    vfs_startup(SearchPaths(args).c_str());
    COffscreenContext context;
    std::string reason;
    if (!context.Create(args.width, args.height, reason)) {
        Console()->PrintError("No OpenGL can be had without a display: %s. Nothing was drawn.\n", reason.c_str());
    } else {
        CPreviewScene scene;
        scene.SetModelName(args.model);
        scene.SetBackground(args.background);
        Engine_SetFixedTicks(static_cast<int32_t>(args.timeMs));
        scene.Start(args.width, args.height, args.glsl);
        if (scene.LoadModel() && Cli_LoadShaderFile(args.file, log)) {
            if (args.allFolder.empty()) RenderOne(scene, args, results);
            else RenderAll(scene, args, results);
        }
        FreeResources(scene);
        context.Destroy();
    }
    vfs_shutdown();
}

}  // namespace

int main(int argc, char** argv) {
    renderArgs_t args;
    const int parsed = Render_ParseArgs(argc, argv, args, stderr);
    if (parsed != eCliExit_Ok) return parsed;
    if (args.help) {
        Render_PrintUsage(stdout);
        return eCliExit_Ok;
    }
    std::FILE* results = Cli_TakeResultsStream(RENDER_PROGRAM, 0);
    if (!results) return eCliExit_Errors;
    Engine_UseSdlSystem();
    Engine_Initialize();
    CCliLog* log = new CCliLog(nullptr);  // owned by the console: counts errors, drops notes
    Console()->ConnectOutput(log);
    Render(args, *log, results);
    bool failed = log->GetErrorCount() > 0;
    log->Disconnect();
    if (!Engine_IsShuttingDown()) Engine_BeginShutdown();
    Engine_Shutdown();
    if (!Cli_CloseResultsStream(results, RENDER_PROGRAM)) failed = true;
    return failed ? eCliExit_Errors : eCliExit_Ok;
}
