// Decimal numbers as text without the locale: what the store, the particle reader and the
// scenario runner read and write. std::from_chars / std::to_chars for floating point where the
// standard library has them; where it does not (the libc++ of the web and older NDKs), a
// portable path that gives the same results for every value these files hold.
#pragma once

#include <string>
#include <string_view>

namespace fq {

/// Reads the whole of `text` as a decimal number ("-1.5", "2e-3", "7"): no spaces, no '+', no
/// hex, no "inf" or "nan". False, with `out` unchanged, on anything else or a value out of range.
bool parseDouble(std::string_view text, double& out);

/// Appends the shortest text that reads back as exactly `f` (fixed or scientific, whichever is
/// shorter, fixed on a tie), as std::to_chars writes a float.
void appendShortest(std::string& out, float f);

namespace number_text {
/// The grammar parseDouble reads (from_chars' general format without inf and nan).
bool wellFormed(std::string_view text);
// The portable paths, callable on every platform so that tests can hold them to the standard's.
bool parseDoublePortable(std::string_view text, double& out);
void appendShortestPortable(std::string& out, float f);
}  // namespace number_text

}  // namespace fq
