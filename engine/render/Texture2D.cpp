/*
 * Keeps a picture as one flat byte array, four bytes a pixel, filled from a colour, from decoded
 * image data or by a callback that waits in m_make. LoadFromFile only reads bytes and derives a
 * name, then hands over to LoadFromMemory, which decodes and flips the rows. A deferred picture
 * has an empty m_pixels until Realise finds m_make set, so code here must call Realise before it
 * indexes the array. SetRawData raises the version itself, while SetPixel leaves that to a later
 * Apply.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include <stb_image.h>

#include "engine/core/Check.h"

namespace engine {

namespace {
// Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 gives 128, and 1.0 gives
// 255.5, which truncates to 255 and so still fits.
std::uint8_t ToByte(float v) { return std::uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); }
} // namespace

Texture2D::Texture2D(int width, int height, Color fill) {
    if (width < 1 || height < 1) {
        LogError("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " made 1x1");
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    m_width = width;
    m_height = height;
    // Widening the first factor makes the whole product std::size_t arithmetic, so a large picture
    // does not overflow int.
    m_pixels.resize(std::size_t(width) * height * 4);
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) std::memcpy(&m_pixels[i], px, 4);
}

// Leaves m_pixels empty, so the caller must either size it or set m_make before the picture is
// used.
Texture2D::Texture2D(int width, int height, Unfilled) : m_width(width), m_height(height) {}

std::shared_ptr<Texture2D> Texture2D::CreateDeferred(int width, int height, std::string name,
                                                     std::function<std::vector<std::uint8_t>()> make) {
    std::shared_ptr<Texture2D> tex(new Texture2D(std::max(width, 1), std::max(height, 1), Unfilled{}));
    tex->m_name = std::move(name);
    tex->m_make = std::move(make);
    return tex;
}

void Texture2D::MakePixels() const {
    // A moved-from std::function is in an unspecified state, so the explicit null is what stops
    // Realise from making the pixels again.
    auto make = std::move(m_make);
    m_make = nullptr;
    const std::size_t size = std::size_t(m_width) * m_height * 4;
    m_pixels = make();
    if (m_pixels.size() == size) return;
    LogError("Texture2D: the pixels made for '" + m_name + "' do not fit its size");
    // Zero bytes are transparent black, and the full size keeps later pixel indexing in range.
    m_pixels.assign(size, 0);
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(const std::uint8_t* data, std::size_t size, std::string name) {
    FAIL_IF_V(!data || size == 0, nullptr, "Texture2D: no data for '" + name + "'");
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb return four channels whatever the file holds; `channels` only
    // receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    FAIL_IF_V(!pixels, nullptr, "Texture2D: cannot decode '" + name + "': " + stbi_failure_reason());
    // Decoded pixels overwrite every byte: no fill first.
    std::shared_ptr<Texture2D> tex(new Texture2D(w, h, Unfilled{}));
    tex->m_pixels.resize(std::size_t(w) * h * 4);
    // stb gives rows top to bottom; ours run bottom to top.
    const std::size_t row = std::size_t(w) * 4;
    // With h = 3, source row 0 lands in row 2 and source row 2 in row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&tex->m_pixels[std::size_t(h - 1 - y) * row], pixels + std::size_t(y) * row, row);
    stbi_image_free(pixels);
    tex->m_name = std::move(name);
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    FAIL_IF_V(!f, nullptr, "Texture2D: cannot open '" + path + "'");
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    std::string name = path;
    // The folder goes before the extension, so a dot in a folder name does no harm:
    // "art/v1.2/leaf.png" becomes "leaf".
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    return LoadFromMemory(bytes.data(), bytes.size(), name);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    // Comes after the bounds test, so probing outside the picture does not trigger the deferred
    // making.
    Realise();
    const std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    FAIL_IF(x < 0 || y < 0 || x >= m_width || y >= m_height,
            "Texture2D: pixel " + std::to_string(x) + "," + std::to_string(y) + " outside '" + m_name + "'");
    // Deferred pixels must exist before the write: until then the array is empty, and making them
    // later would replace this change.
    Realise();
    std::uint8_t* p = &m_pixels[(std::size_t(y) * m_width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Texture2D::SetRawData(std::vector<std::uint8_t> rgba) {
    const std::size_t size = std::size_t(m_width) * m_height * 4;
    // Checked before anything changes, so refused data leaves the old pixels, or the pending
    // callback, in place.
    FAIL_IF_V(rgba.size() != size, false,
              "Texture2D: " + std::to_string(rgba.size()) + " bytes given for '" + m_name + "', " +
                  std::to_string(size) + " needed");
    m_make = nullptr; // every pixel is given: nothing left to make
    m_pixels = std::move(rgba);
    Apply();
    return true;
}

} // namespace engine
