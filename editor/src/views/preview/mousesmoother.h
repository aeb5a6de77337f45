// MouseSmoother: turns raw mouse motion into the preview's smoothed drag
// movement, a weighted sum over the last ten moves. No wx, no GL.
#pragma once

constexpr int MOUSE_SMOOTHING_SLOTS = 10;

class MouseSmoother {
public:
    // Forgets every stored move (a button went down); the last position
    // is kept.
    void ClearRing();
    // Records the pointer at (x, y). The first call only remembers the
    // position and returns false; later calls store the move in the ring
    // and give the smoothed movement in sx, sy.
    bool Move(int x, int y, float& sx, float& sy);

    // w(k): the newest move weighs 0.5, each older slot half the one before.
    static float Weight(int k);

private:
    int m_ring[MOUSE_SMOOTHING_SLOTS][2] = {};  // (dx, dy) pairs, pixels
    int m_index = 0;                            // the slot written next
    int m_lastX = 0, m_lastY = 0;               // last pointer position
    bool m_firstMotion = true;
};
