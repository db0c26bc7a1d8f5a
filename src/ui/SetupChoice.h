#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Dropdown.h"

namespace noughts::inline ui {

// What the two match setup dialogs read from and build into their drop-down lists.
struct SetupChoice {
    // The board side a size option stands for: its first digit, or its first two digits when
    // one digit gives less than 3 (a side of 10 or more). 0 when the text starts with no digit.
    static int SideOf(std::string_view sizeText);

    // The run lengths a board of side `side` offers, "3" up to min(side, 5), each with the
    // picture `itemBG`; none below side 3.
    static void BuildLinkOptions(std::vector<engine::Dropdown::OptionData>& options, int side,
                                 const std::shared_ptr<engine::Picture>& itemBG);
    // The same, each option with its own picture: `linkIcons[link - 3]` where there is one, else
    // `itemBG`.
    using LinkIcons = std::vector<std::shared_ptr<engine::Picture>>;
    static void BuildLinkOptions(std::vector<engine::Dropdown::OptionData>& options, int side,
                                 const std::shared_ptr<engine::Picture>& itemBG,
                                 const LinkIcons& linkIcons);

    // The picked option's text as a decimal number; 0 when nothing is picked or it has no
    // number.
    static int PickedNumber(const engine::Dropdown& dropdown);

    // The grade a grade option's text names: "Easy" 1, "Medium" 2, "Hard" 3, "Master" 4, any
    // other text 1.
    static int GradeOf(std::string_view gradeText);

    // The picked option's text; empty when the list has no option there.
    static std::string_view PickedText(const engine::Dropdown& dropdown);

    // A new size choice: the run-length options rebuilt for the side `size` picks (into
    // `alignOptions`, the run-length list's own options), the run-length choice kept in range.
    static void OnSizeChanged(const engine::Dropdown& size, engine::Dropdown& align,
                              std::vector<engine::Dropdown::OptionData>& alignOptions,
                              const std::shared_ptr<engine::Picture>& itemBG,
                              const LinkIcons& linkIcons = {});

    // Picks the first option that shows `side` (a size list), the number `number` (a run-length
    // list) or the grade `grade` (a grade list), as a player's pick would (the list is told).
    // Answers false, and leaves the list as it was, when no option does.
    static bool PickSide(engine::Dropdown& size, int side);
    static bool PickNumber(engine::Dropdown& dropdown, int number);
    static bool PickGrade(engine::Dropdown& grades, int grade);

    // After the options were rebuilt: a choice past the end of a shorter list moves to its
    // last option, and the caption shows the current one.
    static void KeepChoiceInRange(engine::Dropdown& dropdown);
};

}  // namespace noughts::ui
