// Signals and slots with deferred deletion. No GL. No wx.
#include "document/core/sigslot.h"

#include <algorithm>

#include "document/core/engine.h"

namespace {
std::vector<CSlotBase*>& DeferredSlots() {
    // A function-local static exists from its first use, whatever the order of static
    // initialization.
    static std::vector<CSlotBase*> slots;
    return slots;
}
}  // namespace

void CSlotBase::Release() {
    ENGINE_ASSERT(m_refCount > 0);
    if (m_refCount <= 0) return;
    // A slot that reaches zero is only queued; its deletion waits until Slot_FreeDeferred.
    if (--m_refCount == 0) DeferredSlots().push_back(this);
}

void CSignal::Connect(CSlot* slot) {
    if (!slot) return;
    // Each connection takes its own count, so a slot connected twice appears twice in the list and
    // holds two counts.
    slot->AddRef();
    m_slots.push_back(slot);
}

void CSignal::Emit(const char* text) {
    std::vector<CSlot*> disconnected;
    // Index loop: a slot may connect another slot while being invoked.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        CSlot* slot = m_slots[i];
        if (slot->IsConnected())
            slot->Invoke(text);
        else if (std::find(disconnected.begin(), disconnected.end(), slot) == disconnected.end())
            disconnected.push_back(slot);
    }
    for (CSlot* slot : disconnected) {
        // Every occurrence is removed and released once each, matching the counts Connect took: a
        // slot connected twice gets two Releases.
        auto end = std::remove(m_slots.begin(), m_slots.end(), slot);
        const auto removed = m_slots.end() - end;
        m_slots.erase(end, m_slots.end());
        for (auto i = 0; i < removed; ++i) slot->Release();
    }
}

void CSignal::Release() {
    std::vector<CSlot*> slots;
    // The list is emptied before any slot is released.
    slots.swap(m_slots);
    for (CSlot* slot : slots) slot->Release();
}

int Slot_FreeDeferred() {
    auto& slots = DeferredSlots();
    int bytes = 0;
    for (CSlotBase* slot : slots) {
        // Counts the size of CSlotBase, the pointer's static type.
        bytes += static_cast<int>(sizeof(*slot));
        delete slot;
    }
    slots.clear();
    return bytes;
}

size_t Slot_DeferredCount() { return DeferredSlots().size(); }
