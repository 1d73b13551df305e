#pragma once
/// A picture in memory (RGBA, 8 bits a channel), loaded from PNG or made in code. Pixel rows run
/// bottom to top, so GetPixel(x, y) has y growing upwards like the screen and UV (0, 0) is the
/// bottom-left corner. Shared through std::shared_ptr by the materials and sprites that show it;
/// the GPU copy belongs to the renderer back end, which refreshes it when GetVersion() changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D final : public Object {
public:
    /// A width x height picture filled with `fill`; sizes below 1 become 1 (logged).
    Texture2D(int width, int height, Color fill = Color::White());
    /// A width x height picture whose pixels `make` answers the first time anything reads or
    /// writes them (a font's atlas: a run that never draws the text never rasterises it). An
    /// answer of the wrong size leaves the picture clear (logged).
    static std::shared_ptr<Texture2D> CreateDeferred(int width, int height, std::string name,
                                                     std::function<std::vector<std::uint8_t>()> make);

    /// Loads a PNG (or any picture stb_image reads); none, with a logged error, when it cannot.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);
    /// The same from bytes in memory (a resource already read).
    static std::shared_ptr<Texture2D> LoadFromMemory(const std::uint8_t* data, std::size_t size, std::string name);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// Outside the picture answers clear black (logged nothing: callers probe edges freely).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// RGBA bytes, rows bottom to top.
    const std::vector<std::uint8_t>& GetRawData() const {
        Realise();
        return m_pixels;
    }
    /// Replaces every pixel; the data must hold width * height * 4 bytes, rows bottom to top.
    bool SetRawData(std::vector<std::uint8_t> rgba);
    /// Marks the pixels changed so the GPU copy is refreshed before the next draw.
    void Apply() { ++m_version; }
    std::uint64_t GetVersion() const { return m_version; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

private:
    struct Unfilled {};
    Texture2D(int width, int height, Unfilled);
    /// Makes deferred pixels now.
    void Realise() const {
        if (m_make) MakePixels();
    }
    void MakePixels() const;

    int m_width;
    int m_height;
    std::string m_name;
    mutable std::vector<std::uint8_t> m_pixels;
    mutable std::function<std::vector<std::uint8_t>()> m_make; // set until deferred pixels are made
    std::uint64_t m_version = 1;
};

} // namespace engine
