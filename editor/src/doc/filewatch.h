// FileWatch: follows on disk the files the open document depends on: the
// material file itself, the texture files, the .glsl descriptions and GLSL
// sources of the loaded programs (as the file system resolved them), the
// archives they came from, and the search-path folders where a texture not
// found would appear. Folders are watched through the toolkit's watcher
// (inotify; saves by rename are seen); events are gathered until the files
// have been quiet for FILEWATCH_QUIET_MS, then handed on in one batch. What
// is done with a change is the frame's (reloads, the prompt). No GL.
#pragma once
#include <wx/event.h>
#include <wx/fswatcher.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/scopedconnection.h"

class EditorDocument;



// Milliseconds without an event before a batch of changes is handed on: a
// program writing in chunks causes one reload, and well under half a second.
constexpr int FILEWATCH_QUIET_MS = 200;

// One batch of changed resource files, by the engine's names.
struct fileChanges_t {
    std::vector<std::string> textures;   // texture names (folded)
    std::vector<std::string> programs;   // .glsl descriptions and GLSL sources (folded)
    std::vector<std::string> paths;      // the changed files on disk, for the console
    bool archives = false;               // an archive changed: index them again first
};

// What happened to the material file.
enum eMaterialChange { eMaterialChange_Changed, eMaterialChange_Gone };

// The size, time and identity of a file, to tell the editor's own writes
// from others'.
struct fileStamp_t {
    bool exists = false;
    long long size = 0;
    long long modifiedNs = 0;
    unsigned long long inode = 0;
    bool operator==(const fileStamp_t& other) const {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs &&
               inode == other.inode;
    }
};
fileStamp_t FileWatch_Stamp(const std::string& path);

class FileWatch : public wxEvtHandler {
public:
    // Follows the document's path and selection and the managers' new
    // textures and programs (the files in use change with them).
    explicit FileWatch(EditorDocument* document);
    ~FileWatch() override;

    void SetResourceHandler(std::function<void(const fileChanges_t&)> handler) {
        m_resourceHandler = std::move(handler);
    }
    void SetMaterialHandler(std::function<void(eMaterialChange)> handler) {
        m_materialHandler = std::move(handler);
    }

    // The material file as it is on disk now is the document's (Open,
    // Save, an answer to the prompt): a later event finding it so is the
    // editor's own write and ignored.
    void MaterialOnDisk();
    // The files in use may have changed: the watched folders follow soon
    // (once per turn of the event loop however often this is called).
    void ScheduleUpdate();
    // The same at once (tests and benchmarks).
    void UpdateNow();

    // What is watched (tests, benchmarks).
    const std::set<std::string>& GetFolders() const { return m_folders; }
    size_t GetFileCount() const { return m_files.size() + m_missing.size(); }
    unsigned GetBatches() const { return m_batches; }  // batches handed on
    // No event waits for its batch and the watched folders are up to date.
    bool IsQuiet() const {
        return m_pending.empty() && !m_quiet.IsRunning() && !m_noLoop.IsRunning() && !m_updateScheduled;
    }

private:
    enum eKind { eKind_Texture, eKind_Program, eKind_Material };
    struct target_t {
        eKind kind;
        std::string name;  // engine name (folded); empty for the material
    };
    using targetMap_t = std::map<std::string, std::vector<target_t>>;

    void Collect(targetMap_t& files, targetMap_t& missing, std::set<std::string>& folders);
    void AddResource(eKind kind, const std::string& name, targetMap_t& files, targetMap_t& missing,
                     std::set<std::string>& folders);
    void WatchFolders(const std::set<std::string>& folders);
    bool EnsureWatcher();
    void OnFileEvent(wxFileSystemWatcherEvent& event);
    void Touch(const std::string& path);
    void OnQuiet(wxTimerEvent& event);
    void HandMaterial();

    EditorDocument* m_document;                     // not owned; outlives this
    std::unique_ptr<wxFileSystemWatcher> m_watcher;  // made once the event loop runs
    wxTimer m_quiet;                                // one-shot: FILEWATCH_QUIET_MS after the last event
    wxTimer m_noLoop;                               // one-shot: looks again for a running event loop
    std::set<std::string> m_folders;                // watched now
    std::set<std::string> m_reported;               // folders reported as not watchable
    targetMap_t m_files;                            // real path -> what it is
    targetMap_t m_missing;                          // lower-cased path where a missing file would appear
    std::set<std::string> m_archives;               // real paths of the archives files came from
    std::set<std::string> m_pending;                // paths changed since the last batch
    std::string m_materialPath;                     // the document's file; empty when untitled
    fileStamp_t m_materialStamp;                    // as the document last knew it
    bool m_updateScheduled = false;
    ScopedConnection m_connections[2];              // the document's signals followed
    unsigned m_batches = 0;
    std::function<void(const fileChanges_t&)> m_resourceHandler;
    std::function<void(eMaterialChange)> m_materialHandler;
};
