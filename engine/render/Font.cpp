#include "engine/render/Font.h"

#include <cstdio>
#include <cstring>

// The rectangle packer's own header first: its rectangle is the one the library was built with.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/Check.h"

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
struct Range {
    int first, count;
};
constexpr Range kRanges[] = {{32, 95}, {160, 96}};
} // namespace

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += ok ? len : 1;
    }
    return out;
}

std::shared_ptr<Font> Font::LoadFromFile(const std::string& path, float pixelHeight) {
    FILE* f = std::fopen(path.c_str(), "rb");
    FAIL_IF_V(!f, nullptr, "Font: cannot open '" + path + "'");
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
    std::fclose(f);
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return LoadFromMemory(bytes, name, pixelHeight);
}

namespace {

// Where one glyph's coverage goes in the atlas, kept until the atlas is first read.
struct GlyphCell {
    int glyph, x, y, w, h;
};

// The font's data and cells: the atlas is rasterised from them the first time its pixels are
// read (a GL back end uploading it), so a run that only lays text out never pays for it.
struct AtlasRaster {
    std::vector<std::uint8_t> ttf;
    float scale = 0;
    std::vector<GlyphCell> cells;

    std::vector<std::uint8_t> Rasterise() const {
        std::vector<unsigned char> alpha(std::size_t(kAtlasSize) * kAtlasSize, 0);
        stbtt_fontinfo info;
        if (stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
            for (const GlyphCell& c : cells)
                stbtt_MakeGlyphBitmapSubpixel(&info, alpha.data() + c.x + std::size_t(c.y) * kAtlasSize, c.w, c.h,
                                              kAtlasSize, scale, scale, 0, 0, c.glyph);
        // White pixels whose alpha is the coverage, rows flipped to run bottom to top.
        std::vector<std::uint8_t> rgba(std::size_t(kAtlasSize) * kAtlasSize * 4);
        for (int y = 0; y < kAtlasSize; ++y)
            for (int x = 0; x < kAtlasSize; ++x) {
                std::uint8_t* p = &rgba[(std::size_t(kAtlasSize - 1 - y) * kAtlasSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = alpha[std::size_t(y) * kAtlasSize + x];
            }
        return rgba;
    }
};

// Packs one range as stb's range packer does (one pixel of padding, no oversampling) and fills
// its glyphs' placement, leaving the drawing of their coverage to the raster; false when a
// glyph did not fit.
bool PackRange(stbtt_pack_context& pc, const stbtt_fontinfo& info, float scale, const Range& range,
               std::vector<stbtt_packedchar>& out, AtlasRaster& raster) {
    std::vector<stbrp_rect> rects(std::size_t(range.count));
    std::vector<int> glyphs(std::size_t(range.count));
    bool missingAdded = false;
    for (int j = 0; j < range.count; ++j) {
        const int glyph = glyphs[size_t(j)] = stbtt_FindGlyphIndex(&info, range.first + j);
        stbrp_rect& r = rects[size_t(j)];
        r = {};
        r.id = j;
        if (glyph == 0 && missingAdded) continue; // w = h = 0: takes the first missing glyph's cell
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, 0, 0, &x0, &y0, &x1, &y1);
        r.w = stbrp_coord(x1 - x0 + 1);
        r.h = stbrp_coord(y1 - y0 + 1);
        if (glyph == 0) missingAdded = true;
    }
    stbtt_PackFontRangesPackRects(&pc, rects.data(), range.count);
    out.assign(std::size_t(range.count), stbtt_packedchar{});
    int missing = -1;
    for (int j = 0; j < range.count; ++j) {
        stbrp_rect r = rects[size_t(j)];
        if (r.was_packed && r.w != 0 && r.h != 0) {
            // The cell's first row and column stay clear as padding.
            r.x += 1;
            r.y += 1;
            r.w -= 1;
            r.h -= 1;
            const int glyph = glyphs[size_t(j)];
            int advance, lsb, x0, y0, x1, y1;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
            stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
            raster.cells.push_back({glyph, r.x, r.y, r.w, r.h});
            stbtt_packedchar& bc = out[size_t(j)];
            bc.x0 = (unsigned short)(r.x);
            bc.y0 = (unsigned short)(r.y);
            bc.x1 = (unsigned short)(r.x + r.w);
            bc.y1 = (unsigned short)(r.y + r.h);
            bc.xadvance = scale * float(advance);
            bc.xoff = float(x0);
            bc.yoff = float(y0);
            bc.xoff2 = float(x0 + r.w);
            bc.yoff2 = float(y0 + r.h);
            if (glyph == 0) missing = j;
        } else if (r.was_packed && r.w == 0 && r.h == 0 && missing >= 0) {
            out[size_t(j)] = out[size_t(missing)];
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<Font> Font::LoadFromMemory(const std::vector<std::uint8_t>& ttf, std::string name, float pixelHeight) {
    FAIL_IF_V(ttf.empty(), nullptr, "Font: no data for '" + name + "'");
    FAIL_IF_V(pixelHeight < 4.0f || pixelHeight > 200.0f, nullptr,
              "Font: pixel height " + std::to_string(pixelHeight) + " refused for '" + name + "'");
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    FAIL_IF_V(offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset), nullptr, "Font: cannot parse '" + name + "'");

    // Placement now (text is laid out with it); coverage when the atlas is first read.
    auto raster = std::make_shared<AtlasRaster>();
    raster->scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    stbtt_pack_context pc;
    FAIL_IF_V(!stbtt_PackBegin(&pc, nullptr, kAtlasSize, kAtlasSize, 0, 1, nullptr), nullptr,
              "Font: cannot start the atlas for '" + name + "'");
    std::vector<stbtt_packedchar> packed[2];
    bool ok = true;
    for (int r = 0; r < 2; ++r) ok = PackRange(pc, info, raster->scale, kRanges[r], packed[r], *raster) && ok;
    stbtt_PackEnd(&pc);
    FAIL_IF_V(!ok, nullptr, "Font: atlas too small for '" + name + "'");

    auto font = std::make_shared<Font>();
    font->m_name = std::move(name);
    font->m_pixelHeight = pixelHeight;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = raster->scale;
    font->m_ascent = ascent * scale;
    font->m_descent = descent * scale;
    font->m_lineHeight = (ascent - descent + gap) * scale;

    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < kRanges[r].count; ++i) {
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[r].data(), kAtlasSize, kAtlasSize, i, &x, &y, &q, 0);
            Glyph g;
            // stb's quads grow downwards from the baseline; ours grow upwards, and the atlas rows
            // are stored bottom to top, so v flips too.
            g.min = {q.x0, -q.y1};
            g.max = {q.x1, -q.y0};
            g.uvMin = {q.s0, 1.0f - q.t1};
            g.uvMax = {q.s1, 1.0f - q.t0};
            g.advance = x;
            font->m_glyphs.emplace(std::uint32_t(kRanges[r].first + i), g);
        }

    raster->ttf = ttf;
    font->m_texture = Texture2D::CreateDeferred(kAtlasSize, kAtlasSize, font->m_name + " Atlas",
                                                [raster] { return raster->Rasterise(); });
    font->m_material = Material::Create(ShaderKind::Transparent, Color::White(), font->m_texture);
    font->m_material->SetName(font->m_name + " Material");
    return font;
}

bool Font::GetGlyph(std::uint32_t codepoint, Glyph& out) const {
    auto it = m_glyphs.find(codepoint);
    if (it == m_glyphs.end()) return false;
    out = it->second;
    return true;
}

} // namespace engine
