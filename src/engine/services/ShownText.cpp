/*
 * Splits the text into characters, swaps the undrawable ones for a replacement and joins the
 * result, shortened if it is too long. SequenceAt validates and decodes one character at a time,
 * and IsControl judges the decoded code point.
 */
#include "engine/services/ShownText.h"

#include <cstdint>
#include <vector>

namespace noughts::engine {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

// The length of the well-formed UTF-8 sequence at the start of `text` (overlong forms,
// surrogates and code points past U+10FFFF are not), or 0; its code point in `code`.
size_t SequenceAt(std::string_view text, uint32_t& code) {
    // Reads the first byte unchecked, so `text` must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0u) != 0x80u) {
            return 0;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // `least` catches overlong forms the lead byte lets through: E0 80 AF decodes to 0x2F, below
    // the 0x800 a three-byte form must reach.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsControl(uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
}

}  // namespace

std::string ShownText(std::string_view text, size_t maxChars) {
    // One view per shown character, into `text` or a constant, so counting and cutting work on
    // characters and never split a sequence.
    std::vector<std::string_view> chars;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t code = 0;
        const size_t length = SequenceAt(text.substr(pos), code);
        if (length == 0) {
            chars.push_back(kReplacement);
            // Only one byte is skipped, so a good character after a broken lead survives: E2 41
            // gives U+FFFD and then "A".
            ++pos;
            continue;
        }
        chars.push_back(IsControl(code) ? kReplacement : text.substr(pos, length));
        pos += length;
        if (chars.size() > maxChars) {
            break;  // enough to know it is cut
        }
    }
    std::string shown;
    if (chars.size() > maxChars) {
        // Leaves room for the ellipsis: "abcde" with maxChars 3 becomes "ab…". Zero is handled
        // apart because maxChars - 1 would wrap.
        chars.resize(maxChars == 0 ? 0 : maxChars - 1);
        for (std::string_view c : chars) {
            shown += c;
        }
        return maxChars == 0 ? shown : shown += kEllipsis;
    }
    for (std::string_view c : chars) {
        shown += c;
    }
    return shown;
}

}  // namespace noughts::engine
