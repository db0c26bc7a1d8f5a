#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace noughts::inline promo {

// One member of the catalogue as read: its value, or why it cannot be used (missing where it is
// required, or of another JSON type). Reading goes on past a bad member so that the catalogue
// can be applied in order up to the first member it cannot use.
template <typename T>
struct JsonField {
    T value{};
    std::string error;  // empty: the value is good

    bool ok() const { return error.empty(); }
};

// One promoted application of the catalogue. A missing "url" or "id" is the empty text and a
// missing "priority" 0; the picture lists must be there.
struct JsonSelfAdJsonApp {
    JsonField<std::vector<std::string>> portrait_pic;
    JsonField<std::vector<std::string>> lanscape_pic;
    JsonField<std::string> url;
    JsonField<int> priority;
    JsonField<std::string> id;
};

// An icon entry "name[,priority[,package id]]": weight 1 and no package id unless given; parts
// after the third are ignored.
struct SelfAdIconEntry {
    std::string name;
    int priority = 1;
    std::string id;
};

// A picture entry "name[,priority]": weight 1 unless given.
struct SelfAdPictureEntry {
    std::string name;
    int priority = 1;
};

// The promotion catalogue, read strictly: every member must have its own JSON type ("show" a
// text, "icon" an array of texts, "app" an array of objects, "priority" an integer that fits in
// 32 bits); a JSON null counts as missing. A missing "show" is the empty text.
struct JsonSelfAd {
    JsonField<std::string> show;
    JsonField<std::vector<std::string>> icon;
    JsonField<std::vector<JsonSelfAdJsonApp>> app;

    // The catalogue in `text`, or why there is none: not JSON, JSON null, or not an object.
    static JsonField<JsonSelfAd> Read(std::string_view text);

    // The entries, split at every ","; an error when the weight part is not a decimal integer
    // that fits in 32 bits (white space around it and a sign are allowed).
    static JsonField<SelfAdIconEntry> ParseIconEntry(std::string_view entry);
    static JsonField<SelfAdPictureEntry> ParsePictureEntry(std::string_view entry);
};

}  // namespace noughts::promo
