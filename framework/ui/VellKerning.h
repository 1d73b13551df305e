#pragma once
/// One kerning pair of a bitmap font: the ids of the left and the right glyph and how far the
/// pen moves between them, in font pixels. A plain value.
#include <cstdint>
#include <string>
#include <string_view>

namespace Vellora {

class VellKerning {
public:
    VellKerning() = default;
    VellKerning(std::int32_t first, std::int32_t second, std::int32_t amount) : _first(first), _second(second), _amount(amount) {}
    /// From a "kerning " line; missing keys stay 0.
    explicit VellKerning(std::string_view kerningLine);

    std::int32_t First() const { return _first; }
    void SetFirst(std::int32_t id) { _first = id; }
    std::int32_t Second() const { return _second; }
    void SetSecond(std::int32_t id) { _second = id; }
    std::int32_t Amount() const { return _amount; }
    void SetAmount(std::int32_t amount) { _amount = amount; }

    /// "[Vell_Kerning] first=65, second=86, amount=-2"
    std::string ToString() const;

private:
    std::int32_t _first = 0;
    std::int32_t _second = 0;
    std::int32_t _amount = 0;
};

} // namespace Vellora
