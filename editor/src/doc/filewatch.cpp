// FileWatch: which files the document depends on and where they lie, the
// folders watched for them, and the quiet period that turns a burst of
// events into one batch. No GL.
//
// Sections: stamps and paths; the files in use; watching; events.
#include "doc/filewatch.h"

#include <sys/stat.h>

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/fswatcher.h>
#include <wx/log.h>

#include <climits>
#include <cstdlib>

#include "doc/document.h"
#include "document/core/console.h"
#include "document/system/asciifold.h"
#include "document/texture/texturemanager.h"
#include "document/vfs/vfs.h"
#include "renderer/program/program.h"
#include "renderer/program/programmanager.h"

namespace {
constexpr int NO_LOOP_RETRY_MS = 100;  // the next look for a running event loop

// Writes, renames, creations and removals; never reads (reloading a file
// must not look like a change).
constexpr int WATCHED_EVENTS = wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME |
                               wxFSW_EVENT_MODIFY | wxFSW_EVENT_ATTRIB;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The path with its folder's links resolved (the file itself may be gone);
// absolute either way.
std::string Normalized(const std::string& path) {
    char real[PATH_MAX];
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (realpath(folder.c_str(), real)) return std::string(real) + (real[1] ? "/" : "") + name;
    return wxFileName(wxString::FromUTF8(path)).GetAbsolutePath().utf8_string();
}

// The folder of path, or its nearest ancestor that exists (a texture's
// folder that has not been made yet), at most up to root.
std::string ExistingFolder(const std::string& path, const std::string& root) {
    std::string folder = FolderOf(path);
    while (folder.size() > root.size() && !IsFolder(folder)) folder = FolderOf(folder);
    return folder;
}
}  // namespace

// ---- stamps and paths ---------------------------------------------------------------

fileStamp_t FileWatch_Stamp(const std::string& path) {
    fileStamp_t stamp;
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<long long>(info.st_size);
    stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    return stamp;
}

FileWatch::FileWatch(EditorDocument* document) : m_document(document), m_quiet(this), m_noLoop(this) {
    Bind(wxEVT_TIMER, &FileWatch::OnQuiet, this, m_quiet.GetId());
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ScheduleUpdate(); }, m_noLoop.GetId());
    Bind(wxEVT_FSWATCHER, &FileWatch::OnFileEvent, this);
    m_connections[0] = m_document->pathChanged.Connect([this] {
        m_materialPath = m_document->GetPath().empty() ? std::string()
                                                       : Normalized(m_document->GetPath().utf8_string());
        ScheduleUpdate();
    });
    // Edits need no look: a texture or program they bring in is registered
    // through the managers' listeners below.
    m_connections[1] = m_document->selectionChanged.Connect([this] { ScheduleUpdate(); });
    CTextureManager::GetInstance()->SetRegisterListener([this] { ScheduleUpdate(); });
    CProgramManager::GetInstance()->SetLoadListener([this] { ScheduleUpdate(); });
}

FileWatch::~FileWatch() {
    CTextureManager::GetInstance()->SetRegisterListener(nullptr);
    CProgramManager::GetInstance()->SetLoadListener(nullptr);
    m_quiet.Stop();
    m_noLoop.Stop();
}

void FileWatch::MaterialOnDisk() {
    m_materialStamp = FileWatch_Stamp(m_materialPath);
    m_pending.erase(m_materialPath);
}

// ---- the files in use ---------------------------------------------------------------

void FileWatch::AddResource(eKind kind, const std::string& name, targetMap_t& files,
                            targetMap_t& missing, std::set<std::string>& folders) {
    if (name.empty() || name[0] == '$') return;
    vfsLocation_t where;
    if (vfs_locate(name.c_str(), &where)) {
        files[where.path].push_back({kind, name});
        folders.insert(FolderOf(where.path));
        if (where.place == eVfsPlace_Archive) m_archives.insert(where.path);
        return;
    }
    // Not found: where it would appear, in each search path. A name the
    // file system refuses (absolute, "..") would appear nowhere.
    if (name[0] == '/' || name.find("..") != std::string::npos) return;
    for (int i = 0; i < vfs_num_search_paths(); ++i) {
        const std::string root = Normalized(std::string(vfs_search_path(i)) + "/.");
        const std::string base = FolderOf(root);
        const std::string expected = base + "/" + name;
        missing[Ascii_Lowered(expected)].push_back({kind, name});
        folders.insert(ExistingFolder(expected, base));
    }
}

void FileWatch::Collect(targetMap_t& files, targetMap_t& missing, std::set<std::string>& folders) {
    m_archives.clear();
    if (!m_materialPath.empty()) {
        files[m_materialPath].push_back({eKind_Material, std::string()});
        folders.insert(FolderOf(m_materialPath));
    }
    const CTextureManager* textures = CTextureManager::GetInstance();
    for (size_t i = 0; const CTexture* texture = textures->GetTexture(i); ++i)
        AddResource(eKind_Texture, texture->m_name, files, missing, folders);
    const CProgramManager* programs = CProgramManager::GetInstance();
    for (size_t i = 0; const CProgram* program = programs->GetProgram(i); ++i) {
        AddResource(eKind_Program, program->GetName(), files, missing, folders);
        for (const std::string& source : program->GetSourceFiles())
            AddResource(eKind_Program, source, files, missing, folders);
    }
}

void FileWatch::ScheduleUpdate() {
    if (m_updateScheduled) return;
    m_updateScheduled = true;
    CallAfter([this] { UpdateNow(); });
}

void FileWatch::UpdateNow() {
    m_updateScheduled = false;
    targetMap_t files, missing;
    std::set<std::string> folders;
    Collect(files, missing, folders);
    m_files.swap(files);
    m_missing.swap(missing);
    WatchFolders(folders);
}

// ---- watching -----------------------------------------------------------------------

bool FileWatch::EnsureWatcher() {
    if (m_watcher) return true;
    // The toolkit's watcher hangs on the running event loop. Without one
    // (events handled by a yield before the loop starts) the look waits for
    // a timer: asking again at once would keep such a yield busy for ever.
    if (!wxEventLoopBase::GetActive()) {
        if (!m_noLoop.IsRunning()) m_noLoop.StartOnce(NO_LOOP_RETRY_MS);
        return false;
    }
    m_watcher = std::make_unique<wxFileSystemWatcher>();
    m_watcher->SetOwner(this);
    return true;
}

void FileWatch::WatchFolders(const std::set<std::string>& folders) {
    if (folders.empty() && !m_watcher) return;
    if (!EnsureWatcher()) return;
    wxLogNull quiet;  // failures are reported once, in the console
    for (auto folder = m_folders.begin(); folder != m_folders.end();) {
        if (folders.count(*folder)) {
            ++folder;
            continue;
        }
        m_watcher->Remove(wxFileName::DirName(wxString::FromUTF8(*folder)));
        folder = m_folders.erase(folder);
    }
    for (const std::string& folder : folders) {
        if (m_folders.count(folder)) continue;
        if (m_watcher->Add(wxFileName::DirName(wxString::FromUTF8(folder)), WATCHED_EVENTS)) {
            m_folders.insert(folder);
        } else if (m_reported.insert(folder).second) {
            CConsole::GetInstance()->PrintWarning(
                "Unable to watch the folder %s for changes (a network or FUSE folder, or the "
                "system's limit of watches): Reload Resources (F5) reads its files again.\n",
                folder.c_str());
        }
    }
}

// ---- events -------------------------------------------------------------------------

void FileWatch::OnFileEvent(wxFileSystemWatcherEvent& event) {
    const int change = event.GetChangeType();
    if (change & (wxFSW_EVENT_WARNING | wxFSW_EVENT_ERROR)) {
        // Events were lost: every file in use may have changed.
        for (const auto& file : m_files) Touch(file.first);
        return;
    }
    Touch(Normalized(event.GetPath().GetFullPath().utf8_string()));
    if (change & wxFSW_EVENT_RENAME) Touch(Normalized(event.GetNewPath().GetFullPath().utf8_string()));
    // A folder made where a missing texture would appear: watch it.
    if (change & (wxFSW_EVENT_CREATE | wxFSW_EVENT_RENAME) && !m_missing.empty()) ScheduleUpdate();
}

void FileWatch::Touch(const std::string& path) {
    if (!m_files.count(path) && !m_missing.count(Ascii_Lowered(path))) return;
    m_pending.insert(path);
    m_quiet.StartOnce(FILEWATCH_QUIET_MS);
}

void FileWatch::OnQuiet(wxTimerEvent&) {
    std::set<std::string> pending;
    pending.swap(m_pending);
    fileChanges_t changes;
    std::set<std::string> textures, programs;
    bool material = false;
    auto add = [&](const std::vector<target_t>& targets) {
        for (const target_t& target : targets) {
            if (target.kind == eKind_Material) material = true;
            else if (target.kind == eKind_Texture) textures.insert(target.name);
            else programs.insert(target.name);
        }
    };
    for (const std::string& path : pending) {
        const auto file = m_files.find(path);
        if (file != m_files.end()) add(file->second);
        const auto appeared = m_missing.find(Ascii_Lowered(path));
        if (appeared != m_missing.end()) add(appeared->second);
        if (m_archives.count(path)) changes.archives = true;
        if (path != m_materialPath) changes.paths.push_back(path);
    }
    changes.textures.assign(textures.begin(), textures.end());
    changes.programs.assign(programs.begin(), programs.end());
    if (!changes.textures.empty() || !changes.programs.empty()) {
        ++m_batches;
        if (m_resourceHandler) m_resourceHandler(changes);
        ScheduleUpdate();  // a texture found now lies somewhere else
    }
    if (material) HandMaterial();
}

void FileWatch::HandMaterial() {
    const fileStamp_t stamp = FileWatch_Stamp(m_materialPath);
    if (stamp == m_materialStamp) return;  // the editor's own save, or no change
    const bool gone = !stamp.exists;
    const bool wasThere = m_materialStamp.exists;
    m_materialStamp = stamp;
    if (gone && !wasThere) return;
    if (m_materialHandler) m_materialHandler(gone ? eMaterialChange_Gone : eMaterialChange_Changed);
}
