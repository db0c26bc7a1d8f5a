/*
 * Converts between key names and KeyPress values, with one table for the named keys and enum
 * arithmetic for letters and digits. ParseKeyPress strips modifiers from the front and leaves the
 * last word to KeyOf; KeyPressName writes Ctrl before Shift, whatever order was parsed.
 */
#include "engine/core/Key.h"

#include <array>
#include <cctype>

namespace noughts::engine {
namespace {

struct Named {
    std::string_view name;
    Key key;
};

// Order matters for the two names of Key::Return: KeyPressName takes the first match, so it writes
// "Return", while both names parse.
constexpr std::array<Named, 10> kNamed{{
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Return", Key::Return},
    {"Enter", Key::Return},
    {"Space", Key::Space},
    {"Tab", Key::Tab},
    {"Home", Key::Home},
    {"End", Key::End},
}};

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<Key> KeyOf(std::string_view name) {
    for (const Named& n : kNamed) {
        if (SameWord(name, n.name)) {
            return n.key;
        }
    }
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') {
            // Needs A to Z to stand together and in order in the enum: "c" becomes 'C', offset 2,
            // Key::C. The digits below depend on the same.
            return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        }
        if (c >= '0' && c <= '9') {
            return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> ParseKeyPress(std::string_view name) {
    KeyPress press;
    // Modifiers first, each once: "Ctrl+Shift+Tab".
    while (true) {
        size_t plus = name.find('+');
        // A plus at the very end is no separator: "Ctrl+" goes whole to KeyOf, which refuses it.
        if (plus == std::string_view::npos || plus + 1 == name.size()) {
            break;
        }
        std::string_view mod = name.substr(0, plus);
        // A repeated or empty modifier falls through to the refusal, so "Shift+Shift+A" and "+A"
        // both give nothing.
        if (SameWord(mod, "Shift") && !press.shift) {
            press.shift = true;
        } else if (SameWord(mod, "Ctrl") && !press.ctrl) {
            press.ctrl = true;
        } else {
            return std::nullopt;
        }
        name.remove_prefix(plus + 1);
    }
    std::optional<Key> key = KeyOf(name);
    if (!key) {
        return std::nullopt;
    }
    press.key = *key;
    return press;
}

std::string KeyPressName(const KeyPress& press) {
    std::string out;
    if (press.ctrl) {
        out += "Ctrl+";
    }
    if (press.shift) {
        out += "Shift+";
    }
    int k = static_cast<int>(press.key);
    if (press.key >= Key::A && press.key <= Key::Z) {
        out += static_cast<char>('A' + (k - static_cast<int>(Key::A)));
    } else if (press.key >= Key::Digit0 && press.key <= Key::Digit9) {
        out += static_cast<char>('0' + (k - static_cast<int>(Key::Digit0)));
    } else {
        for (const Named& n : kNamed) {
            if (n.key == press.key) {
                out += n.name;
                break;
            }
        }
    }
    return out;
}

}  // namespace noughts::engine
