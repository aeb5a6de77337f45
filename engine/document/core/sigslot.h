// A one-argument signal with reference-counted slots, and the slot kinds the
// command registry calls. Disconnected slots are dropped from a signal at its
// next emit; slots whose count reaches zero are freed later by the "Slot
// Callbacks" clean-up entry. No GL. No wx.
#pragma once
#include <cstddef>
#include <vector>

// Connection state and reference count shared by every slot kind.
class CSlotBase {
public:
    CSlotBase() = default;
    virtual ~CSlotBase() = default;
    CSlotBase(const CSlotBase&) = delete;
    CSlotBase& operator=(const CSlotBase&) = delete;

    virtual void Disconnect() { m_connected = false; }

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

// A slot called with a text (console listeners).
class CSlot : public CSlotBase {
public:
    virtual void Invoke(const char* text) = 0;
};

// A slot called without arguments (console commands).
class CVoidSlot : public CSlotBase {
public:
    virtual void Invoke() = 0;
};

// A slot called with a boolean (the plus/minus form of toggle commands).
class CBoolSlot : public CSlotBase {
public:
    virtual void Invoke(bool value) = 0;
};

// A slot called with a console variable's name and storage after a change.
class CVarSlot : public CSlotBase {
public:
    virtual void Invoke(const char* name, void* value) = 0;
};

// Binds a target object and one of its member functions to a slot kind.
template <class Base, class T, class... Args>
class CMemberSlotOf : public Base {
public:
    using method_t = void (T::*)(Args...);
    CMemberSlotOf(T* target, method_t method) : m_target(target), m_method(method) {}
    void Invoke(Args... args) override { (m_target->*m_method)(args...); }

private:
    T* m_target;  // not owned
    method_t m_method;
};

template <class T>
using CMemberSlot = CMemberSlotOf<CSlot, T, const char*>;
template <class T>
using CMemberVoidSlot = CMemberSlotOf<CVoidSlot, T>;
template <class T>
using CMemberBoolSlot = CMemberSlotOf<CBoolSlot, T, bool>;
template <class T>
using CMemberVarSlot = CMemberSlotOf<CVarSlot, T, const char*, void*>;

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
