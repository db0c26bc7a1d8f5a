#pragma once

#include "engine/ui/Color.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Selectable.h"

namespace noughts::engine {

class Text;
class Image;

// A choice among options. A press opens a list over the whole canvas: an object "DropdownList"
// as the canvas's last child, holding a full-canvas "Blocker" (a press there closes the list)
// and one button per option named "Item<i>" showing its text and picture, placed below the
// dropdown (above it when there is no room below). Choosing an item closes the list and sets
// the value. The list is a FocusScope: keys move over its items (the chosen one focused first),
// Return or Space chooses, and the focus comes back to the dropdown when the list closes.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Picture> image;
    };

    std::vector<OptionData> options;
    Event<int> onValueChanged;
    // Show the chosen option; either may be absent.
    Text* captionText = nullptr;
    Image* captionImage = nullptr;
    float itemHeight = 80;
    // The open list's colours: its panel, its rows, the row of the current choice, the rows'
    // text.
    Color listColor = Color::Hex(0xf4f4f4);
    Color itemColor = Color::Hex(0xffffff);
    Color pickedColor = Color::Hex(0xd0e4ff);
    Color itemTextColor = Color::Hex(0x202020);

    int value() const { return value_; }
    // Clamped to the options; fires onValueChanged on a change and refreshes the caption.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_ != nullptr; }

    void OnPointerClick() override;
    // Return or Space: opens the list, or closes it when open.
    void OnSubmit() override;
    void OnDisable() override;

private:
    int value_ = 0;
    GameObject* list_ = nullptr;
};

}  // namespace noughts::engine
