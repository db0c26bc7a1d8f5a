/*
 * Turns the catalogue's JSON text into typed fields, each holding either a value or the reason it
 * cannot be used, and takes apart the comma-separated entries found in it. Read works in one pass:
 * it rejects a document that is no object, then reads the members one after another, leaving each
 * fault in the field it belongs to. The entries stay plain text at that point; the consumer passes
 * them one by one to the two Parse methods. No state is kept between calls, and faults are
 * returned, not logged.
 */
#include "promo/JsonSelfAd.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace noughts::inline promo {
namespace {

using Json = nlohmann::json;
using engine::Str;

// The member `name` of `object`, or null when it is missing; a JSON null counts as missing.
const Json* Member(const Json& object, const char* name) {
    // The pointer leads into `object`, so it is good only while the parsed document lives.
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// A missing member gives the empty text without an error; only a present member of another type is
// an error.
JsonField<std::string> ReadText(const Json& object, const char* name, std::string_view where) {
    JsonField<std::string> field;
    if (const Json* member = Member(object, name)) {
        if (member->is_string()) {
            field.value = member->get<std::string>();
        } else {
            field.error = Str(where, "\"", name, "\" is not a text but ", member->type_name());
        }
    }
    return field;
}

JsonField<int> ReadInt(const Json& object, const char* name, std::string_view where) {
    JsonField<int> field;
    const Json* member = Member(object, name);
    if (member == nullptr) {
        return field;
    }
    bool fits = false;
    // The unsigned case has to come first, because is_number_integer is also true for unsigned
    // numbers. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range test
    // below.
    if (member->is_number_unsigned()) {
        fits = member->get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()};
    } else if (member->is_number_integer()) {
        const int64_t v = member->get<int64_t>();
        fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    // 2147483647 still fits and 2147483648 does not. A number written as 1.0 is stored as floating
    // point, enters neither branch above and is refused too.
    if (fits) {
        field.value = static_cast<int>(member->get<int64_t>());
    } else {
        field.error = Str(where, "\"", name, "\" is not a 32-bit integer but ",
                          member->is_number() ? std::string("a number out of range or a fraction")
                                              : std::string(member->type_name()));
    }
    return field;
}

// Here a missing list is an error, unlike a missing text or integer, while an empty list is good.
JsonField<std::vector<std::string>> ReadTexts(const Json& object, const char* name,
                                              std::string_view where) {
    JsonField<std::vector<std::string>> field;
    const Json* member = Member(object, name);
    if (member == nullptr) {
        field.error = Str(where, "no \"", name, "\" list");
        return field;
    }
    if (!member->is_array()) {
        field.error = Str(where, "\"", name, "\" is not a list but ", member->type_name());
        return field;
    }
    for (std::size_t i = 0; i < member->size(); ++i) {
        const Json& item = (*member)[i];
        if (!item.is_string()) {
            // The list is taken whole or not at all: items read before the bad one are dropped, so
            // an error comes with an empty value.
            field.value.clear();
            field.error =
                Str(where, "\"", name, "\"[", i, "] is not a text but ", item.type_name());
            return field;
        }
        field.value.push_back(item.get<std::string>());
    }
    return field;
}

JsonSelfAdJsonApp ReadApp(const Json& object, std::size_t index) {
    // The prefix tells which application a message is about, as in: app[2]: "url" is not a text
    // but number.
    const std::string where = Str("app[", index, "]: ");
    JsonSelfAdJsonApp app;
    app.portrait_pic = ReadTexts(object, "portrait_pic", where);
    app.lanscape_pic = ReadTexts(object, "lanscape_pic", where);
    app.url = ReadText(object, "url", where);
    app.priority = ReadInt(object, "priority", where);
    app.id = ReadText(object, "id", where);
    return app;
}

// Gives one part more than there are commas, so at least one even for an empty entry; callers rely
// on that when they use parts[0]. "a,,b" gives "a", "" and "b". The parts are views into `entry`
// and must not outlive its text.
std::vector<std::string_view> Split(std::string_view entry) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t comma = entry.find(',');
        parts.push_back(entry.substr(0, comma));
        if (comma == std::string_view::npos) {
            return parts;
        }
        entry.remove_prefix(comma + 1);
    }
}

// std::from_chars accepts a leading minus but neither white space nor a plus, so both are removed
// first: " +7 " is read as 7.
JsonField<int> ParseWeight(std::string_view text, std::string_view entry) {
    JsonField<int> field;
    std::string_view digits = text;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!digits.empty() && blank(digits.front())) {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && blank(digits.back())) {
        digits.remove_suffix(1);
    }
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            // With its plus removed, "+-5" would otherwise be read as -5.
            digits = {};  // one sign only
        }
    }
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The error code catches a number too big for int, and the end test catches leftovers: "5x"
    // stops after the 5.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        field.error =
            Str("the weight \"", text, "\" of the entry \"", entry, "\" is not an integer");
    } else {
        field.value = value;
    }
    return field;
}

}  // namespace

JsonField<JsonSelfAd> JsonSelfAd::Read(std::string_view text) {
    JsonField<JsonSelfAd> result;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        result.error = "the catalogue is not JSON";
        return result;
    }
    if (doc.is_null()) {
        result.error = "the catalogue is null";
        return result;
    }
    if (!doc.is_object()) {
        result.error = Str("the catalogue is not an object but ", doc.type_name());
        return result;
    }
    // The members are filled in place inside the result. A fault in one of them does not set
    // result.error, so a good result still needs each field checked before use.
    JsonSelfAd& ad = result.value;
    ad.show = ReadText(doc, "show", "");
    ad.icon = ReadTexts(doc, "icon", "");
    const Json* apps = Member(doc, "app");
    if (apps == nullptr) {
        ad.app.error = "no \"app\" list";
    } else if (!apps->is_array()) {
        ad.app.error = Str("\"app\" is not a list but ", apps->type_name());
    } else {
        for (std::size_t i = 0; i < apps->size(); ++i) {
            const Json& item = (*apps)[i];
            if (!item.is_object()) {
                // One item that is no object empties the whole list, whereas an object with a bad
                // member is kept, its error inside.
                ad.app.value.clear();
                ad.app.error = Str("\"app\"[", i, "] is not an object but ", item.type_name());
                break;
            }
            ad.app.value.push_back(ReadApp(item, i));
        }
    }
    return result;
}

// Name and weight come from ParsePictureEntry, so both kinds of entry follow the same rules.
// "a.png,3,pkg" gives the name "a.png", priority 3 and id "pkg".
JsonField<SelfAdIconEntry> JsonSelfAd::ParseIconEntry(std::string_view entry) {
    JsonField<SelfAdIconEntry> field;
    const JsonField<SelfAdPictureEntry> picture = ParsePictureEntry(entry);
    field.value.name = picture.value.name;
    field.value.priority = picture.value.priority;
    field.error = picture.error;
    const std::vector<std::string_view> parts = Split(entry);
    if (parts.size() > 2) {
        field.value.id = std::string(parts[2]);
    }
    return field;
}

// name[,weight]: the parts an icon entry shares with a picture entry.
JsonField<SelfAdPictureEntry> JsonSelfAd::ParsePictureEntry(std::string_view entry) {
    JsonField<SelfAdPictureEntry> field;
    const std::vector<std::string_view> parts = Split(entry);
    field.value.name = std::string(parts[0]);
    // "a.png" keeps the default weight 1, but "a.png," has an empty second part and is an error.
    if (parts.size() > 1) {
        JsonField<int> weight = ParseWeight(parts[1], entry);
        field.value.priority = weight.value;
        field.error = std::move(weight.error);
    }
    return field;
}

}  // namespace noughts::promo
