// Shared set-up for the file-system tests: a temporary data folder, archives
// written into it, start-up with its messages captured, whole-file reads.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/vfs/vfs.h"
#include "fixtures/temp_folder.h"
#include "fixtures/zip_writer.h"

class VfsTest : public ::testing::Test {
protected:
    void TearDown() override { vfs_shutdown(); }

    // Starts on the given search-path string; returns what start-up printed.
    static std::string Start(const std::string& searchPath) {
        testing::internal::CaptureStdout();
        const int started = vfs_startup(searchPath.c_str());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(started, 1);
        return out;
    }
    std::string Archive(const std::string& relative, const std::vector<zipEntry_t>& entries) {
        return m_data.Write(relative, ZipBuild(entries));
    }
    std::string Data() const { return m_data.Path(); }

    // The whole file read through a handle in pieces of chunk bytes, or
    // nothing when it does not open.
    static std::optional<std::string> ReadAll(const std::string& name, int chunk = 4096) {
        const int handle = vfs_fopen(name.c_str(), "rb");
        if (!handle) return std::nullopt;
        std::string text;
        std::vector<char> buffer(static_cast<size_t>(chunk));
        for (int n; (n = vfs_fread(handle, buffer.data(), chunk)) > 0;) text.append(buffer.data(), size_t(n));
        vfs_fclose(handle);
        return text;
    }

    // Every name the find functions report for pattern, in order.
    static std::vector<std::string> FindAll(const char* pattern) {
        std::vector<std::string> names;
        char name[VFS_MAX_NAME + 1];
        vfsFind_t* find = vfs_findfirst(pattern, name);
        for (bool more = find != nullptr; more; more = vfs_findnext(name, find)) names.push_back(name);
        vfs_findclose(find);
        return names;
    }

    TempFolder m_data;
};

// Deterministic bytes that do not compress.
inline std::string NoiseBytes(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Text that compresses well.
inline std::string TextBytes(size_t size) {
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += "line " + std::to_string(line) + ": the quick brown fox\n";
    text.resize(size);
    return text;
}
