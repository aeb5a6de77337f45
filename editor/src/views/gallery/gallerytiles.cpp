// The gallery's tiles: which are out of date, drawing them in slices, the
// memory budget and eviction. GL only through CPictureRenderer. No wx.
//
// Sections: bookkeeping, drawing, eviction, reading.
#include "views/gallery/gallerytiles.h"

#include <algorithm>
#include <chrono>

#include "document/shader/shader.h"
#include "document/shader/shaderanimation.h"
#include "document/shader/shaderstage.h"
#include "renderer/gl/renderstate.h"

namespace {
double NowMs() {
    // A steady clock in milliseconds; only differences between readings are used, so its epoch
    // does not matter.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

GalleryTiles::GalleryTiles(int size, size_t budgetBytes) : m_renderer(size), m_budgetBytes(budgetBytes) {}

// ---- bookkeeping --------------------------------------------------------------

void GalleryTiles::Forget(CShader* shader) {
    // The texture is not deleted here but queued for DeleteForgotten, which runs with a context
    // current. The count drops now, so the budget already leaves the texture out.
    const auto found = m_tiles.find(shader);
    if (found == m_tiles.end()) return;
    if (found->second.texture) {
        m_forgotten.push_back(found->second.texture);
        --m_textureCount;
    }
    m_tiles.erase(found);
    // Removing the shader from view stops a slice from making its tile again through
    // m_tiles[shader].
    m_visible.erase(std::remove(m_visible.begin(), m_visible.end(), shader), m_visible.end());
}

void GalleryTiles::ForgetAll() {
    for (const auto& entry : m_tiles)
        if (entry.second.texture) m_forgotten.push_back(entry.second.texture);
    m_tiles.clear();
    m_visible.clear();
    m_textureCount = 0;
}

void GalleryTiles::Invalidate(CShader* shader) {
    const auto found = m_tiles.find(shader);
    if (found != m_tiles.end()) found->second.current = false;
}

void GalleryTiles::InvalidateAll() {
    for (auto& entry : m_tiles) entry.second.current = false;
}

void GalleryTiles::SetSettings(const gallerySettings_t& settings) {
    // Equal settings change nothing, so no picture is redrawn.
    if (settings == m_settings) return;
    m_settings = settings;
    m_renderer.SetModelName(settings.modelName);
    m_renderer.SetLighting(settings.lighting);
    InvalidateAll();
}

void GalleryTiles::SetAnimate(bool on) {
    if (on == m_animate) return;
    m_animate = on;
    // Animation off means the renderer draws at time 0.
    m_renderer.SetTimeZero(!on);
    // Moving pictures go back to time 0, or start moving.
    for (auto& entry : m_tiles)
        if (entry.second.moving) entry.second.current = false;
}

void GalleryTiles::SetVisible(const std::vector<CShader*>& shaders) {
    m_visible = shaders;
    // Each call gets a new stamp. operator[] makes textureless tiles for shaders new to the view,
    // which HasWork then counts as work.
    ++m_visibleStamp;
    for (CShader* shader : m_visible) m_tiles[shader].seen = m_visibleStamp;
}

bool GalleryTiles::MarkMoving() {
    bool any = false;
    for (CShader* shader : m_visible) {
        // Tiles in view already exist because SetVisible made them, so operator[] adds nothing
        // here.
        tile_t& tile = m_tiles[shader];
        if (!tile.moving) continue;
        tile.current = false;
        any = true;
    }
    return any;
}

bool GalleryTiles::HasWork() const {
    if (!m_forgotten.empty()) return true;
    for (CShader* shader : m_visible) {
        const auto found = m_tiles.find(shader);
        // A tile in view with no entry, or one not current, is work. Evict clears current, so an
        // evicted texture in view also counts.
        if (found == m_tiles.end() || !found->second.current) return true;
    }
    return false;
}

GLuint GalleryTiles::GetTexture(const CShader* shader) const {
    const auto found = m_tiles.find(shader);
    return found == m_tiles.end() ? 0 : found->second.texture;
}

bool GalleryTiles::IsCurrent(const CShader* shader) const {
    const auto found = m_tiles.find(shader);
    return found != m_tiles.end() && found->second.texture && found->second.current;
}

bool GalleryTiles::IsMoving(const CShader* shader) const {
    const auto found = m_tiles.find(shader);
    return found != m_tiles.end() && found->second.moving;
}

unsigned GalleryTiles::GetDrawCount(const CShader* shader) const {
    const auto found = m_tiles.find(shader);
    return found == m_tiles.end() ? 0 : found->second.draws;
}

bool GalleryTiles::DrawsOnPanel(const CShader* shader) {
    // Walks both stage lists, non-GLSL then GLSL, until GetStage returns null. Any nonzero border
    // component on any stage counts.
    for (bool glsl : {false, true})
        for (unsigned i = 0; const CShaderStage* stage = shader->GetStage(glsl, i); ++i)
            if (stage->m_guiBorderSize[0] != 0.0f || stage->m_guiBorderSize[1] != 0.0f) return true;
    return false;
}

// ---- drawing ------------------------------------------------------------------

void GalleryTiles::DeleteForgotten() {
    for (GLuint texture : m_forgotten) CPictureRenderer::DeleteTexture(texture);
    m_forgotten.clear();
}

int GalleryTiles::DrawSlice(double budgetMs) {
    // Forgotten textures are deleted first, even in a slice that draws nothing.
    DeleteForgotten();
    const double start = NowMs();
    int drawn = 0;
    bool began = false;
    // A copy: drawing never changes what is in view, but stays safe if it did.
    const std::vector<CShader*> visible = m_visible;
    for (CShader* shader : visible) {
        tile_t& tile = m_tiles[shader];
        if (tile.current && tile.texture) continue;
        // The clock is checked only once a tile has been drawn, so each slice draws at least one.
        // Example: with a budget of 5 ms and a first tile that takes 8 ms, one tile is drawn.
        if (drawn > 0 && NowMs() - start >= budgetMs) break;
        // The renderer begins only when a tile needs drawing. If Begin fails the slice stops; the
        // tiles stay out of date, so HasWork keeps reporting work.
        if (!began && !(began = m_renderer.Begin())) break;  // no renderer yet: later
        if (DrawTile(shader, tile)) ++drawn;
    }
    // End is called only after a successful Begin.
    if (began) m_renderer.End();
    // Eviction runs after drawing, so textures made in this slice count toward the budget.
    Evict();
    return drawn;
}

bool GalleryTiles::DrawTile(CShader* shader, tile_t& tile) {
    if (!tile.texture) {
        tile.texture = m_renderer.CreateTexture();
        // With no texture the tile stays not current, so a later slice tries again.
        if (!tile.texture) return false;
        ++m_textureCount;
    }
    // Marked current even when the framebuffer refused it: drawn again only
    // after a change, never in a loop.
    tile.current = true;
    // Taken at each draw, so MarkMoving follows a shader that started or stopped moving.
    tile.moving = Shader_IsAnimated(shader);
    ++tile.draws;
    ++m_totalDraws;
    // The draw counters have already risen even when Draw returns false.
    return m_renderer.Draw(shader, DrawsOnPanel(shader), tile.texture);
}

void GalleryTiles::Release() {
    // ForgetAll queues every texture, DeleteForgotten deletes them, and only then does the
    // renderer go.
    ForgetAll();
    DeleteForgotten();
    m_renderer.Release();
}

// ---- eviction -----------------------------------------------------------------

void GalleryTiles::Evict() {
    const size_t bytes = m_renderer.GetPictureBytes();
    if (GetTextureBytes() <= m_budgetBytes) return;
    std::vector<std::pair<uint64_t, const CShader*>> candidates;
    for (const auto& entry : m_tiles)
        if (entry.second.texture && entry.second.seen != m_visibleStamp)
            candidates.emplace_back(entry.second.seen, entry.first);
    // Pairs sort by stamp first, so the least recently seen tiles go first; equal stamps fall back
    // to pointer order.
    std::sort(candidates.begin(), candidates.end());
    for (const auto& candidate : candidates) {
        // Example: pictures of 16384 bytes and a budget of 163840 allow 10 textures; with 13
        // textures and 5 candidates, the 3 oldest are deleted.
        if (m_textureCount * bytes <= m_budgetBytes) break;
        tile_t& tile = m_tiles[candidate.second];
        CPictureRenderer::DeleteTexture(tile.texture);
        // current is cleared so the tile is drawn again when it comes back into view.
        tile.texture = 0;
        tile.current = false;
        --m_textureCount;
    }
}

// ---- reading ------------------------------------------------------------------

bool GalleryTiles::ReadPixels(const CShader* shader, std::vector<uint8_t>& pixels) {
    // An unknown or evicted tile gives texture 0 to the renderer.
    return m_renderer.ReadPixels(GetTexture(shader), pixels);
}
