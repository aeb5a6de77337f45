// Reference-counted base of shared engine objects (shaders, textures,
// programs). The count only records users; the owning manager deletes the
// object whatever the count. No GL. No wx.
#pragma once

class CRefCount {
public:
    CRefCount() = default;
    CRefCount(const CRefCount&) = delete;
    CRefCount& operator=(const CRefCount&) = delete;

    // Drops one reference. Releasing an object that nobody references is
    // reported as the assertion "m_refCount>0" and leaves the count at 0.
    virtual void Release();
    virtual ~CRefCount() = default;

    // Takes one reference.
    void AddRef() { ++m_refCount; }
    int GetRefCount() const { return m_refCount; }

protected:
    int m_refCount = 0;  // users holding this object; never negative
};
