/*
 * Translates between the texts of the setup drop-down lists and the numbers a match uses. Reading
 * parses the picked option's text; picking runs the same parsers over the options until one yields
 * the wanted value, so both directions agree. A size change rebuilds the run-length options first
 * and only then checks the old choice against the new list.
 */
#include "ui/SetupChoice.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "match/Define.h"

namespace noughts::inline ui {

namespace {

// Reads at most `digits` characters and stops at the first that cannot continue the number:
// "10X10" gives 1 with one digit and 10 with two. Text without a leading number, or a number too
// large for int, gives 0.
int LeadingNumber(std::string_view text, size_t digits) {
    int value = 0;
    std::string_view head = text.substr(0, std::min(digits, text.size()));
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), value);
    if (ec != std::errc() || end == head.data()) {
        return 0;
    }
    return value;
}

}  // namespace

int SetupChoice::SideOf(std::string_view sizeText) {
    int side = LeadingNumber(sizeText, 1);
    // "3X3" is settled by its first digit, while "10X10" first gives 1 and is read again as 10.
    if (side < 3) {
        side = LeadingNumber(sizeText, 2);
    }
    return side;
}

void SetupChoice::BuildLinkOptions(std::vector<engine::Dropdown::OptionData>& options, int side,
                                   const std::shared_ptr<engine::Picture>& itemBG) {
    BuildLinkOptions(options, side, itemBG, {});
}

void SetupChoice::BuildLinkOptions(std::vector<engine::Dropdown::OptionData>& options, int side,
                                   const std::shared_ptr<engine::Picture>& itemBG,
                                   const LinkIcons& linkIcons) {
    options.clear();
    if (side < 3) {
        return;
    }
    // Side 4 offers 3 and 4, and side 10 still stops at 5. A null icon counts as missing.
    for (int link = 3; link <= std::min(side, 5); ++link) {
        const size_t at = static_cast<size_t>(link - 3);
        options.push_back({std::to_string(link),
                           at < linkIcons.size() && linkIcons[at] ? linkIcons[at] : itemBG});
    }
}

namespace {

template <typename Shows>
bool PickFirst(engine::Dropdown& dropdown, Shows shows) {
    for (size_t i = 0; i < dropdown.options.size(); ++i) {
        if (shows(dropdown.options[i].text)) {
            dropdown.SetValue(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

}  // namespace

bool SetupChoice::PickSide(engine::Dropdown& size, int side) {
    return PickFirst(size, [side](std::string_view text) { return SideOf(text) == side; });
}

bool SetupChoice::PickNumber(engine::Dropdown& dropdown, int number) {
    return PickFirst(dropdown, [number](std::string_view text) {
        return LeadingNumber(text, text.size()) == number;
    });
}

// GradeOf maps unknown text to easy, so a search for easy also stops at an option whose text it
// does not recognise.
bool SetupChoice::PickGrade(engine::Dropdown& grades, int grade) {
    return PickFirst(grades, [grade](std::string_view text) { return GradeOf(text) == grade; });
}

// The result points into the option's own text, so it must be used before the options are rebuilt.
std::string_view SetupChoice::PickedText(const engine::Dropdown& dropdown) {
    const int picked = dropdown.value();
    if (picked < 0 || picked >= static_cast<int>(dropdown.options.size())) {
        return {};
    }
    return dropdown.options[static_cast<size_t>(picked)].text;
}

int SetupChoice::PickedNumber(const engine::Dropdown& dropdown) {
    std::string_view text = PickedText(dropdown);
    return LeadingNumber(text, text.size());
}

int SetupChoice::GradeOf(std::string_view gradeText) {
    if (gradeText == "Medium") {
        return Define::LevelGrade::medium;
    }
    if (gradeText == "Hard") {
        return Define::LevelGrade::hard;
    }
    if (gradeText == "Master") {
        return Define::LevelGrade::master;
    }
    return Define::LevelGrade::easy;
}

void SetupChoice::KeepChoiceInRange(engine::Dropdown& dropdown) {
    const int count = static_cast<int>(dropdown.options.size());
    // When three options shrink to one, choice 2 becomes 0 without notifying listeners. An empty
    // list keeps its value.
    if (count > 0 && dropdown.value() >= count) {
        dropdown.SetValueWithoutNotify(count - 1);
    }
    dropdown.RefreshShownValue();
}

void SetupChoice::OnSizeChanged(const engine::Dropdown& size, engine::Dropdown& align,
                                std::vector<engine::Dropdown::OptionData>& alignOptions,
                                const std::shared_ptr<engine::Picture>& itemBG,
                                const LinkIcons& linkIcons) {
    BuildLinkOptions(alignOptions, SideOf(PickedText(size)), itemBG, linkIcons);
    KeepChoiceInRange(align);
}

}  // namespace noughts::ui
