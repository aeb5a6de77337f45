// File objects over stdio or the virtual file system. No GL. No wx.
#include "document/core/fileobject.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "document/core/engine.h"
#include "document/vfs/vfs.h"

namespace {

FILE* AsStdio(void* file) { return static_cast<FILE*>(file); }

}  // namespace

CFileObject::~CFileObject() { Close(); }

int CFileObject::VfsHandle() const {
    // A VFS handle is kept as an integer inside the pointer field and converted back here.
    return static_cast<int>(reinterpret_cast<intptr_t>(m_file));
}

void* CFileObject::Open(const char* path, const char* mode) {
    // Any file already open is closed first, so one object holds at most one file.
    Close();
    if (m_fileType == eFileType_STD) {
        m_file = std::fopen(path, mode);
    } else {
        const int handle = vfs_fopen(path, mode);
        // Handle 0 means failure and becomes null, so a null m_file means no open file for both
        // kinds.
        m_file = handle ? reinterpret_cast<void*>(static_cast<intptr_t>(handle)) : nullptr;
    }
    return m_file;
}

void CFileObject::Close() {
    if (!m_file) return;
    if (m_fileType == eFileType_STD) std::fclose(AsStdio(m_file));
    else vfs_fclose(VfsHandle());
    m_file = nullptr;
}

int CFileObject::Read(void* buffer, size_t length) {
    // -1 when no file is open.
    if (!m_file) return -1;
    if (m_fileType == eFileType_STD)
        return static_cast<int>(std::fread(buffer, 1, length, AsStdio(m_file)));
    // vfs_fread takes an int length, so larger requests are refused with -1 instead of being cut.
    if (length > static_cast<size_t>(INT32_MAX)) return -1;
    return vfs_fread(VfsHandle(), buffer, static_cast<int>(length));
}

int CFileObject::GetChar() {
    if (!m_file) return -1;
    if (m_fileType == eFileType_STD) return std::fgetc(AsStdio(m_file));
    return vfs_getc(VfsHandle());
}

int CFileObject::IsEOF() {
    // With no file open, it reports end of file.
    if (!m_file) return 1;
    if (m_fileType == eFileType_STD) return std::feof(AsStdio(m_file));
    return vfs_feof(VfsHandle());
}

long CFileObject::GetFileSize(const char* path) const {
    if (m_fileType == eFileType_VFS) return vfs_filesize(path);
    FILE* file = std::fopen(path, "rb");
    // A missing file, a folder or a failed seek or tell all give size 0.
    if (!file) return 0;
    // A folder opens on this system but has no size of its own.
    struct stat info;
    long size = 0;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
        std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::fclose(file);
    return size < 0 ? 0 : size;
}

int CFileObject::Print(const char* format, ...) {
    // The assertion only reports and returns, so the next line still refuses VFS objects.
    ENGINE_ASSERT_MSG(m_fileType==eFileType_STD, "CFileObject::Print() - Not implemented on VFS");
    if (m_fileType != eFileType_STD || !m_file) return 0;
    char text[FILEOBJECT_MAX_PRINT + 1];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // Text longer than FILEOBJECT_MAX_PRINT is not cut but dropped entirely, returning 0; it is
    // written through "%s" so it is not formatted twice.
    if (length < 0 || length > FILEOBJECT_MAX_PRINT) return 0;
    return std::fprintf(AsStdio(m_file), "%s", text);
}
