// ScopedConnection: a view's hold on a signal it follows. Disconnects when it
// goes (or when Disconnect is called), whichever signal it was made for: the
// document's signals hand one out, and a view wraps the engine's console slot
// in one. Move-only. No engine. No wx.
#pragma once
#include <functional>
#include <utility>

class ScopedConnection {
public:
    ScopedConnection() = default;
    // disconnect runs once, at the latest when this connection goes.
    explicit ScopedConnection(std::function<void()> disconnect) : m_disconnect(std::move(disconnect)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : m_disconnect(std::move(other.m_disconnect)) {
        other.m_disconnect = nullptr;
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_disconnect = std::move(other.m_disconnect);
            other.m_disconnect = nullptr;
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (!m_disconnect) return;
        const std::function<void()> disconnect = std::move(m_disconnect);
        m_disconnect = nullptr;
        disconnect();
    }
    bool IsConnected() const { return static_cast<bool>(m_disconnect); }

private:
    std::function<void()> m_disconnect;  // null once disconnected
};
