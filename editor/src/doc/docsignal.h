// DocSignal: a list of callbacks the document calls when something changes,
// for the views that follow it. Connect hands out a ScopedConnection that
// disconnects when its owner goes; slots may connect or disconnect while the
// signal is being emitted, and a disconnected slot is not called again.
// No engine. No wx.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/scopedconnection.h"

template <class... Args>
class DocSignal {
public:
    using slot_t = std::function<void(Args...)>;

    // The slot stays connected while the returned connection lives (and the
    // signal does: a connection that outlives its signal does nothing).
    [[nodiscard]] ScopedConnection Connect(slot_t slot) {
        const int id = ++m_slots->lastId;
        m_slots->list.push_back({id, std::make_shared<slot_t>(std::move(slot))});
        std::weak_ptr<slots_t> slots = m_slots;
        return ScopedConnection([slots, id] {
            if (const std::shared_ptr<slots_t> alive = slots.lock()) alive->Remove(id);
        });
    }
    void Emit(Args... args) const {
        const auto slots = m_slots->list;  // the list may change meanwhile
        for (const auto& slot : slots)
            if (*slot.second) (*slot.second)(args...);
    }

private:
    struct slots_t {
        std::vector<std::pair<int, std::shared_ptr<slot_t>>> list;
        int lastId = 0;
        void Remove(int id) {
            for (auto slot = list.begin(); slot != list.end(); ++slot)
                if (slot->first == id) {
                    *slot->second = nullptr;  // an emit in progress skips it
                    list.erase(slot);
                    return;
                }
        }
    };
    std::shared_ptr<slots_t> m_slots = std::make_shared<slots_t>();
};
