// DocSignal: a list of callbacks the document calls when something changes,
// for the views that follow it. Slots may connect or disconnect while the
// signal is being emitted; a disconnected slot is not called again.
// No engine. No wx.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class DocSignal {
public:
    using slot_t = std::function<void(Args...)>;

    // Returns the id Disconnect takes.
    int Connect(slot_t slot) {
        m_slots.push_back({++m_lastId, std::make_shared<slot_t>(std::move(slot))});
        return m_lastId;
    }
    void Disconnect(int id) {
        for (auto slot = m_slots.begin(); slot != m_slots.end(); ++slot)
            if (slot->first == id) {
                *slot->second = nullptr;  // an emit in progress skips it
                m_slots.erase(slot);
                return;
            }
    }
    void Emit(Args... args) const {
        const auto slots = m_slots;  // the list may change meanwhile
        for (const auto& slot : slots)
            if (*slot.second) (*slot.second)(args...);
    }

private:
    std::vector<std::pair<int, std::shared_ptr<slot_t>>> m_slots;
    int m_lastId = 0;
};
