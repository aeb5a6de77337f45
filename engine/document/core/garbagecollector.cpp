// Clean-up callback registry. No GL. No wx.
#include "document/core/garbagecollector.h"

void CGarbageCollector::Register(callback_t callback, const char* name) {
    m_entries.push_back({callback, name ? name : ""});
}

void CGarbageCollector::Shutdown() {
    m_verbose = false;
    // Take the list first: a callback may register again without being run twice.
    std::vector<entry_t> entries;
    entries.swap(m_entries);
    for (const entry_t& entry : entries)
        if (entry.callback) entry.callback();
}
