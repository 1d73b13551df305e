#include "engine/render/Font.h"

#include <cstdio>
#include <cstring>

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

std::shared_ptr<Font> Font::LoadFromMemory(const std::vector<std::uint8_t>& ttf, std::string name, float pixelHeight) {
    FAIL_IF_V(ttf.empty(), nullptr, "Font: no data for '" + name + "'");
    FAIL_IF_V(pixelHeight < 4.0f || pixelHeight > 200.0f, nullptr,
              "Font: pixel height " + std::to_string(pixelHeight) + " refused for '" + name + "'");
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    FAIL_IF_V(offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset), nullptr, "Font: cannot parse '" + name + "'");

    std::vector<unsigned char> alpha(std::size_t(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pc;
    FAIL_IF_V(!stbtt_PackBegin(&pc, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr), nullptr,
              "Font: cannot start the atlas for '" + name + "'");
    std::vector<stbtt_packedchar> packed[2];
    bool ok = true;
    for (int r = 0; r < 2; ++r) {
        packed[r].resize(kRanges[r].count);
        ok = stbtt_PackFontRange(&pc, ttf.data(), 0, pixelHeight, kRanges[r].first, kRanges[r].count,
                                 packed[r].data()) && ok;
    }
    stbtt_PackEnd(&pc);
    FAIL_IF_V(!ok, nullptr, "Font: atlas too small for '" + name + "'");

    auto font = std::make_shared<Font>();
    font->m_name = std::move(name);
    font->m_pixelHeight = pixelHeight;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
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

    // White pixels whose alpha is the coverage, rows flipped to run bottom to top.
    std::vector<std::uint8_t> rgba(std::size_t(kAtlasSize) * kAtlasSize * 4);
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(kAtlasSize - 1 - y) * kAtlasSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[std::size_t(y) * kAtlasSize + x];
        }
    font->m_texture = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize);
    font->m_texture->SetName(font->m_name + " Atlas");
    font->m_texture->SetRawData(std::move(rgba));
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
