// One file, either a plain stdio file on disk or a file of the virtual file
// system (a search-path file or an archive member); closed when the object
// goes out of scope. No GL. No wx.
#pragma once
#include <cstddef>

#include "document/core/console.h"  // VANTREL_PRINTF

enum eFileType { eFileType_VFS = 0, eFileType_STD = 1 };

class CFileObject {
public:
    explicit CFileObject(eFileType fileType) : m_fileType(fileType) {}
    ~CFileObject();
    CFileObject(const CFileObject&) = delete;
    CFileObject& operator=(const CFileObject&) = delete;

    // The open handle (a FILE* or a VFS handle number), null on failure.
    // The VFS only reads; its mode is passed along.
    void* Open(const char* path, const char* mode);
    // Closes the file; does nothing when none is open.
    void Close();
    bool IsOpen() const { return m_file != nullptr; }

    // Reads up to length bytes; the number read, -1 on error or when closed.
    int Read(void* buffer, size_t length);
    // The next byte, or -1 at the end. Plain files give 0 to 255; VFS files
    // give the byte as a signed 8-bit value, so a byte 255 also reads as -1.
    int GetChar();
    // Nonzero at end of file (and when no file is open).
    int IsEOF();
    // Size in bytes of the file at path, 0 when it cannot be opened.
    long GetFileSize(const char* path) const;
    // Writes the formatted text when it fits in 1023 characters; the number
    // of characters written, 0 otherwise. Plain files only.
    int Print(const char* format, ...) VANTREL_PRINTF(2, 3);

    eFileType GetFileType() const { return m_fileType; }

private:
    int VfsHandle() const;

    void* m_file = nullptr;  // FILE* or VFS handle number; null when closed
    eFileType m_fileType;
};

// Longest text Print writes.
constexpr int FILEOBJECT_MAX_PRINT = 1023;
