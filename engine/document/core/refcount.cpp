// Reference-counted base: the release check. No GL. No wx.
#include "document/core/refcount.h"

#include "document/core/engine.h"

void CRefCount::Release() {
    ENGINE_ASSERT(m_refCount>0);
    if (m_refCount > 0) --m_refCount;
}
