#include "engine/base/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fq {
namespace number_text {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The grammar from_chars accepts in its general format, without inf and nan.
bool wellFormed(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == t.size();
}

bool parseDoublePortable(std::string_view text, double& out) {
    if (!wellFormed(text)) return false;
    // The program never sets a locale, so strtod reads '.' as the decimal point.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

void appendShortestPortable(std::string& out, float f) {
    if (f == 0.0f) {
        out += std::signbit(f) ? "-0" : "0";
        return;
    }
    // The fewest significant digits that read back as f, from printf's scientific form.
    char scientific[32] = "";
    for (int precision = 0; precision <= 9; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, static_cast<double>(f));
        if (std::strtof(scientific, nullptr) == f) break;
    }
    const std::string_view sci(scientific);
    // The fewest decimals that read back as f in fixed form; printf writes them exactly.
    char fixed[80] = "";
    for (int decimals = 0; decimals <= 60; ++decimals) {
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(f));
        if (std::strtof(fixed, nullptr) == f) break;
    }
    // printf writes exponents with two digits at least ("1e+07"), as to_chars does.
    if (sci.size() < std::string_view(fixed).size()) {
        out += sci;
    } else {
        out += fixed;
    }
}

}  // namespace number_text

#if defined(_LIBCPP_VERSION)
// libc++ as the web and the NDK ship it lacks floating-point from_chars and to_chars.
bool parseDouble(std::string_view text, double& out) {
    return number_text::parseDoublePortable(text, out);
}

void appendShortest(std::string& out, float f) {
    number_text::appendShortestPortable(out, f);
}
#else
bool parseDouble(std::string_view text, double& out) {
    double v = 0;
    const char* end = text.data() + text.size();
    // from_chars would also take "inf" and "nan": both paths keep to one grammar.
    if (!number_text::wellFormed(text)) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

void appendShortest(std::string& out, float f) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, static_cast<std::size_t>(res.ptr - buf));
}
#endif

}  // namespace fq
