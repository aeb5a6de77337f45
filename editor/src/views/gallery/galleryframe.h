// The "Shader Gallery" dock window: a tile per shader of the document (the
// shaders' list filter applies), drawn small on the preview's shape. Follows
// the document's signals to know which tiles are out of date, draws the
// tiles in view in short slices from a timer with the main canvas's context
// current, and makes a clicked tile's shader the one being edited. Nothing
// runs while nothing changes and the gallery is hidden.
#pragma once
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dockwindow.h"
#include "common/scopedconnection.h"
#include "common/shaderfilter.h"

class CShader;
class EditorDocument;
class GalleryCanvas;
class GalleryTiles;
class IMainGLContext;
struct gallerySettings_t;

class GalleryFrame : public DockWindow {
public:
    // document outlives the window. Starts hidden.
    GalleryFrame(wxWindow* parent, EditorDocument* document, IMainGLContext* mainContext);
    ~GalleryFrame() override;

    static constexpr int TILE_SIZE = 128;                      // pixels
    static constexpr size_t TILE_BUDGET = 48u * 1024u * 1024u;  // bytes of tile textures
    static constexpr double SLICE_MS = 8.0;  // drawing per timer event, then the loop runs

    // The shaders' list filter (the shaders window's text).
    void SetFilter(const wxString& text);
    // What every tile shows besides its shader (shape, lighting, GLSL).
    void SetSettings(const gallerySettings_t& settings);
    // Textures or programs were reloaded or reset: every tile is out of date.
    void ResourcesChanged();
    // Moving shaders in view are drawn moving, paced to the display.
    void SetAnimate(bool on);

    GalleryCanvas* GetCanvas() const { return m_canvas; }
    GalleryTiles* GetTiles() const { return m_tiles.get(); }
    // A tile's pixels, bottom row first, RGBA; false without a current tile.
    bool ReadTilePixels(const CShader* shader, std::vector<unsigned char>& pixels);
    // Tiles in view still to draw.
    bool HasWork() const;
    // Hidden, or every tile in view drawn.
    bool IsSettled() const;

private:
    void ConnectDocument();
    // The document's shaders the filter lets through, built-in ones left out.
    void RebuildList();
    void ViewChanged();
    void ArmSlice();
    void OnSliceTimer(wxTimerEvent& event);
    void OnAnimateTimer(wxTimerEvent& event);
    void Pick(CShader* shader);
    // Runs work with the main canvas's context current; false when it
    // cannot be made current (no canvas, renderer not started).
    bool WithMainContext(const std::function<void()>& work);

    EditorDocument* m_document;              // not owned
    IMainGLContext* m_mainContext;  // the preview's; null without OpenGL
    std::unique_ptr<GalleryTiles> m_tiles;   // owned; the canvas reads it
    GalleryCanvas* m_canvas;                 // child window
    ShaderFilter m_filter;
    wxTimer m_sliceTimer;                    // one shot while tiles in view are out of date
    wxTimer m_animateTimer;                  // paced while animation is on and a moving tile is in view
    double m_animatePeriodMs;                // a display refresh
    std::vector<ScopedConnection> m_connections;  // one per document signal followed
};
