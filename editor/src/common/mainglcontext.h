// IMainGLContext: the preview's GL context as the editor's other GL canvases
// (the texture preview, the gallery) reach it: they share its objects, and
// engine resources live in it. Handed to them when they are made; null when
// the display offers no OpenGL. No engine.
#pragma once
#include <functional>

class wxGLContext;

class IMainGLContext {
public:
    // The context, once made (null when it could not be).
    virtual wxGLContext* GetContext() const = 0;
    // Whether the renderer was started in it.
    virtual bool IsInitialized() const = 0;
    // Runs work with the context current and the render-state cache's record
    // for it; false (work not run) when there is no started context or window.
    virtual bool WithContext(const std::function<void()>& work) = 0;

protected:
    ~IMainGLContext() = default;
};

// What the main frame hands out before the preview canvas exists: passes
// each call to the canvas once it is set (nothing before, and after the
// canvas is gone). The windows it is handed to are made before the canvas
// and destroyed before it.
class MainGLContextLink final : public IMainGLContext {
public:
    void SetTarget(IMainGLContext* target) { m_target = target; }
    wxGLContext* GetContext() const override { return m_target ? m_target->GetContext() : nullptr; }
    bool IsInitialized() const override { return m_target && m_target->IsInitialized(); }
    bool WithContext(const std::function<void()>& work) override {
        return m_target && m_target->WithContext(work);
    }

private:
    IMainGLContext* m_target = nullptr;  // not owned
};
