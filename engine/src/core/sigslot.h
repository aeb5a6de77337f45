// A one-argument signal with reference-counted slots. Disconnected slots are
// dropped from a signal at its next emit and freed later by the "Slot
// Callbacks" clean-up entry. No GL. No wx.
#pragma once
#include <cstddef>
#include <vector>

class CSlot {
public:
    CSlot() = default;
    virtual ~CSlot() = default;
    CSlot(const CSlot&) = delete;
    CSlot& operator=(const CSlot&) = delete;

    virtual void Disconnect() { m_connected = false; }
    virtual void Invoke(const char* text) = 0;

    bool IsConnected() const { return m_connected; }
    void AddRef() { ++m_refCount; }
    // Decrements the count; a slot that reaches zero goes to the deferred-
    // deletion list.
    void Release();
    int GetRefCount() const { return m_refCount; }

private:
    bool m_connected = true;
    int m_refCount = 0;  // signals and registries holding this slot
};

// Binds a target object and one of its member functions taking a text.
template <class T>
class CMemberSlot : public CSlot {
public:
    using method_t = void (T::*)(const char*);
    CMemberSlot(T* target, method_t method) : m_target(target), m_method(method) {}
    void Invoke(const char* text) override { (m_target->*m_method)(text); }

private:
    T* m_target;  // not owned
    method_t m_method;
};

class CSignal {
public:
    ~CSignal() { Release(); }
    // Appends a slot (its count is incremented).
    void Connect(CSlot* slot);
    // Calls every connected slot in connection order; disconnected slots are
    // removed from the list afterwards and released.
    void Emit(const char* text);
    // Releases every slot and empties the list.
    void Release();
    size_t GetSlotCount() const { return m_slots.size(); }

private:
    std::vector<CSlot*> m_slots;  // counted references
};

// Frees the slots waiting for deletion; returns the bytes freed. Registered
// with the clean-up collector as "Slot Callbacks".
int Slot_FreeDeferred();
// Slots waiting on the deferred-deletion list.
size_t Slot_DeferredCount();
