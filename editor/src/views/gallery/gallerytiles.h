// GalleryTiles: the gallery's pictures, one texture per shader, drawn in the
// main GL context by CPictureRenderer. Only tiles in view are drawn, once,
// and again only when their shader or what every picture shows changed;
// moving shaders are drawn at time 0 unless animation is on. Textures of
// tiles long out of view go first when the memory budget is reached.
// Holds shader pointers as keys; the owner tells it when shaders go. No wx.
#pragma once
#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "renderer/scene/picturerenderer.h"

class CShader;

// What every picture depends on besides its shader.
struct gallerySettings_t {
    std::string modelName = "$cube";  // empty: the 2D panel
    bool lighting = true;
    bool glsl = true;
    bool operator==(const gallerySettings_t& other) const {
        return modelName == other.modelName && lighting == other.lighting && glsl == other.glsl;
    }
};

class GalleryTiles {
public:
    // size: the tiles' side in pixels; budgetBytes: the most the textures
    // may hold (at least one screenful is kept whatever it is).
    GalleryTiles(int size, size_t budgetBytes);
    int GetSize() const { return m_renderer.GetSize(); }

    // The shader went (removed, or the document replaced): its texture is
    // deleted at the next slice.
    void Forget(CShader* shader);
    void ForgetAll();
    // Its picture is out of date (edited, undone, redone).
    void Invalidate(CShader* shader);
    void InvalidateAll();
    // Shape, lighting or GLSL; every picture is out of date when they changed.
    void SetSettings(const gallerySettings_t& settings);
    // On: moving shaders in view are drawn at the clock's time and again at
    // each MarkMoving; off: at time 0, once.
    void SetAnimate(bool on);
    bool GetAnimate() const { return m_animate; }
    // The tiles in view now, in order; drawn first in that order.
    void SetVisible(const std::vector<CShader*>& shaders);
    // Moving tiles in view become out of date (animation on); false when
    // none is in view.
    bool MarkMoving();

    // Tiles in view still to draw, or textures to delete.
    bool HasWork() const;
    // With the main context current: deletes the textures of forgotten
    // tiles, then draws out-of-date tiles in view until budgetMs has passed
    // (at least one). Returns the number drawn.
    int DrawSlice(double budgetMs);
    // With the main context current: every texture and the framebuffer go.
    void Release();

    // The tile's texture, 0 while it has none (never drawn, or evicted).
    GLuint GetTexture(const CShader* shader) const;
    // Drawn and up to date.
    bool IsCurrent(const CShader* shader) const;
    bool IsMoving(const CShader* shader) const;
    unsigned GetDrawCount(const CShader* shader) const;
    unsigned long GetTotalDraws() const { return m_totalDraws; }
    size_t GetTextureCount() const { return m_textureCount; }
    size_t GetTextureBytes() const { return m_textureCount * m_renderer.GetPictureBytes(); }
    size_t GetBudgetBytes() const { return m_budgetBytes; }
    // A tile's pixels, bottom row first, RGBA (main context current).
    bool ReadPixels(const CShader* shader, std::vector<uint8_t>& pixels);

    // Shaders with a 2D border on any stage are drawn on the 2D panel.
    static bool DrawsOnPanel(const CShader* shader);

private:
    struct tile_t {
        GLuint texture = 0;     // owned; 0 = none
        bool current = false;   // texture shows the shader as it is
        bool moving = false;    // Shader_IsAnimated when last drawn
        uint64_t seen = 0;      // m_visibleStamp when last in view
        unsigned draws = 0;
    };
    bool DrawTile(CShader* shader, tile_t& tile);
    // Deletes textures of tiles not in view, least recently seen first,
    // until the budget holds.
    void Evict();
    void DeleteForgotten();

    CPictureRenderer m_renderer;
    size_t m_budgetBytes;
    std::unordered_map<const CShader*, tile_t> m_tiles;
    std::vector<CShader*> m_visible;     // in view, in order; not owned
    std::vector<GLuint> m_forgotten;     // textures to delete at the next slice
    gallerySettings_t m_settings;
    bool m_animate = false;
    uint64_t m_visibleStamp = 0;         // counts SetVisible calls
    size_t m_textureCount = 0;
    unsigned long m_totalDraws = 0;
};
