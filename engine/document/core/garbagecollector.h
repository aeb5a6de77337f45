// Named clean-up callbacks run once at engine shutdown. No GL. No wx.
#pragma once
#include <string>
#include <vector>

#include "document/core/singleton.h"

class CGarbageCollector : public CSingleton<CGarbageCollector> {
    friend class CSingleton<CGarbageCollector>;

public:
    // Returns the number of bytes freed (informational only).
    using callback_t = int (*)();

    // Appends an entry; the same name twice gives two entries.
    void Register(callback_t callback, const char* name);
    // Runs every callback in registration order, then forgets them all.
    void Shutdown();
    size_t GetCount() const { return m_entries.size(); }
    bool IsVerbose() const { return m_verbose; }

private:
    CGarbageCollector() = default;
    ~CGarbageCollector() { Shutdown(); }

    struct entry_t {
        callback_t callback;
        std::string name;
    };
    bool m_verbose = true;
    std::vector<entry_t> m_entries;
};
