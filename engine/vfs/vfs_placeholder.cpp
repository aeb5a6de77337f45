// Stand-in for the virtual file system until its implementation is merged:
// every call fails the way the real module fails on a missing file, so that
// the engine links and runs. Delete this file when engine/vfs gets the real
// vfs_ functions (the duplicate definitions then stop the link).
// No GL. No wx.
#include "vfs/vfs.h"

int vfs_startup(const char* /*searchPath*/) { return 0; }
void vfs_shutdown() {}
int vfs_fopen(const char* /*name*/, const char* /*mode*/) { return 0; }
int vfs_fread(int /*handle*/, void* /*buffer*/, int /*length*/) { return -1; }
int vfs_getc(int /*handle*/) { return -1; }
int vfs_feof(int /*handle*/) { return -1; }
int vfs_fclose(int /*handle*/) { return -1; }
long vfs_filesize(const char* /*name*/) { return 0; }
vfsFind_t* vfs_findfirst(const char* /*pattern*/, char* /*name*/) { return nullptr; }
int vfs_findnext(char* /*name*/, vfsFind_t* /*find*/) { return 0; }
void vfs_findclose(vfsFind_t* /*find*/) {}
