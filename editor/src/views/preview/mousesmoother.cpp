// The preview's mouse smoothing ring. No wx, no GL.
#include "views/preview/mousesmoother.h"

float MouseSmoother::Weight(int k) {
    float weight = 0.5f;
    for (int i = 0; i < k; ++i) weight *= 0.5f;
    return weight;
}

void MouseSmoother::ClearRing() {
    for (auto& move : m_ring) move[0] = move[1] = 0;
}

// The newest move (slot i) weighs w(0); w(k) goes to slot (i + k) mod 10,
// so the weights after the newest follow the ring's order from the slot
// after it.
bool MouseSmoother::Move(int x, int y, float& sx, float& sy) {
    if (m_firstMotion) {
        m_firstMotion = false;
        m_lastX = x;
        m_lastY = y;
        return false;
    }
    m_ring[m_index][0] = x - m_lastX;
    m_ring[m_index][1] = y - m_lastY;
    m_lastX = x;
    m_lastY = y;
    sx = sy = 0.0f;
    for (int k = 0; k < MOUSE_SMOOTHING_SLOTS; ++k) {
        const int* move = m_ring[(m_index + k) % MOUSE_SMOOTHING_SLOTS];
        sx += Weight(k) * static_cast<float>(move[0]);
        sy += Weight(k) * static_cast<float>(move[1]);
    }
    m_index = (m_index + 1) % MOUSE_SMOOTHING_SLOTS;
    return true;
}
