// PNG writer of vantrel-cli-render (libpng). No GL. No wx.
#include "pngfile.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int PNG_COMPRESSION_LEVEL = 3;  // zlib's 0 (none) ... 9 (smallest)

// Runs libpng over an open file; libpng reports failures by longjmp, so no
// object with a destructor lives in this frame.
bool WriteRows(std::FILE* file, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Pictures are drawn by the thousand: zlib's level 3 and the one "up"
    // filter make files about a tenth larger than libpng's defaults (level
    // 6, the best of five filters per row) in a third of the time.
    png_set_compression_level(png, PNG_COMPRESSION_LEVEL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);  // rows hold RGBA; the filler byte is dropped
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A temporary file beside path; null (errno set) when none can be made.
std::FILE* OpenTemporary(const std::string& path, std::string& temporary) {
    temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return nullptr;
    // mkstemp makes the file private; the picture gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    std::FILE* file = fdopen(descriptor, "wb");
    if (!file) {
        close(descriptor);
        unlink(temporary.c_str());
    }
    return file;
}

}  // namespace

namespace {

// Writes the picture under a temporary name beside path, synced when sync.
bool WriteFile(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels, bool sync,
               std::string& temporary, std::string& error) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || pixels.size() != rowBytes * static_cast<size_t>(height)) {
        error = "the picture has no pixels";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)  // top row first
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(pixels.data() + rowBytes * static_cast<size_t>(height - 1 - y));
    std::FILE* file = OpenTemporary(path, temporary);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = WriteRows(file, width, height, rows.data());
    const bool flushed = std::fflush(file) == 0 && (!sync || fsync(fileno(file)) == 0);
    // Unsynced pictures are synced together later: their writing starts now.
    if (flushed && !sync) sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && flushed && closed) return true;
    error = !written ? "libpng could not write the picture" : std::strerror(flushed ? errno : savedErrno);
    unlink(temporary.c_str());
    return false;
}

}  // namespace

bool Png_WriteRGB(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
                  std::string& error) {
    std::string temporary;
    return WriteFile(path, width, height, pixels, true, temporary, error) && Png_Replace(temporary, path, error);
}

bool Png_WriteTemporary(const std::string& path, int width, int height, const std::vector<unsigned char>& pixels,
                        std::string& temporary, std::string& error) {
    return WriteFile(path, width, height, pixels, false, temporary, error);
}

bool Png_SyncFolder(const std::string& folder, std::string& error) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || syncfs(descriptor) != 0) {
        error = std::strerror(errno);
        if (descriptor >= 0) close(descriptor);
        return false;
    }
    close(descriptor);
    return true;
}

bool Png_Replace(const std::string& temporary, const std::string& path, std::string& error) {
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = std::strerror(errno);
    unlink(temporary.c_str());
    return false;
}
