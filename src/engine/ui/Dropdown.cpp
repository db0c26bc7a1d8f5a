#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace noughts::engine {

void Dropdown::SetValue(int v) {
    int before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::SetValueWithoutNotify(int v) {
    int last = static_cast<int>(options.size()) - 1;
    value_ = std::clamp(v, 0, std::max(0, last));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
        options.push_back({t, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (captionText != nullptr) {
        captionText->text = o != nullptr ? o->text : std::string{};
    }
    if (captionImage != nullptr) {
        captionImage->SetSprite(o != nullptr ? o->image : nullptr);
        captionImage->SetEnabled(o != nullptr && o->image != nullptr);
    }
}

void Dropdown::OnPointerClick() {
    if (IsInteractable()) {
        Show();
    }
}

void Dropdown::Show() {
    Canvas* canvas = Canvas::Of(gameObject());
    if (list_ != nullptr || canvas == nullptr) {
        return;
    }
    GameObject* root = canvas->gameObject();
    list_ = GameObject::Create("DropdownList", root);
    list_->rectTransform().StretchToParent();
    list_->AddComponent<FocusScope>();  // keys move over the items while the list is open

    GameObject* blocker = GameObject::Create("Blocker", list_);
    blocker->rectTransform().StretchToParent();
    blocker->AddComponent<Image>()->color = Color::Black().WithAlpha(0.25f);
    auto* blockerButton = blocker->AddComponent<Button>();
    blockerButton->navigable = false;
    blockerButton->onClick.AddListener([this] { Hide(); });

    // The panel spans the dropdown's width, below it when the options fit there.
    auto& self = rectTransform();
    Vec2 centre = self.CanvasCentre();
    Vec2 size = self.size();
    float panelH = itemHeight * static_cast<float>(options.size());
    float bottom = centre.y - size.y / 2;
    float top = centre.y + size.y / 2;
    bool below = bottom - panelH >= 0 || top + panelH > canvas->height();
    GameObject* panel = GameObject::Create("Panel", list_);
    auto& pr = panel->rectTransform();
    pr.anchorMin = pr.anchorMax = {0, 0};
    pr.pivot = {0.5f, below ? 1.0f : 0.0f};
    pr.anchoredPosition = {centre.x, below ? bottom : top};
    pr.sizeDelta = {size.x, panelH};
    panel->AddComponent<Image>()->color = listColor;

    for (size_t i = 0; i < options.size(); ++i) {
        int index = static_cast<int>(i);
        GameObject* item = GameObject::Create("Item" + std::to_string(i), panel);
        auto& ir = item->rectTransform();
        ir.anchorMin = {0, 1};
        ir.anchorMax = {1, 1};
        ir.pivot = {0.5f, 1};
        ir.sizeDelta = {0, itemHeight};
        ir.anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        item->AddComponent<Image>()->color = index == value_ ? pickedColor : itemColor;
        auto* itemButton = item->AddComponent<Button>();
        itemButton->focusRingOutset = -2;  // inside the panel, square as the rows are
        itemButton->focusRingRadius = 4;
        itemButton->onClick.AddListener([this, index] {
            Hide();
            SetValue(index);
        });
        if (index == value_) {
            Focus::Set(itemButton);
        }
        float textLeft = 16;
        if (options[i].image) {
            GameObject* pic = GameObject::Create("ItemImage", item);
            auto& r = pic->rectTransform();
            r.anchorMin = r.anchorMax = {0, 0.5f};
            r.pivot = {0, 0.5f};
            r.anchoredPosition = {8, 0};
            r.sizeDelta = {itemHeight - 16, itemHeight - 16};
            Image* img = pic->AddComponent<Image>();
            img->SetSprite(options[i].image);
            img->preserveAspect = true;
            img->raycastTarget = false;
            textLeft = itemHeight;
        }
        GameObject* label = GameObject::Create("ItemLabel", item);
        auto& lr = label->rectTransform();
        lr.StretchToParent();
        lr.sizeDelta = {-textLeft - 8, 0};
        lr.anchoredPosition = {(textLeft - 8) / 2, 0};
        Text* t = label->AddComponent<Text>(options[i].text, static_cast<int>(itemHeight * 0.4f));
        t->color = itemTextColor;
        t->alignment = TextAnchor::MiddleLeft;
    }
}

void Dropdown::OnSubmit() {
    if (IsExpanded()) {
        Hide();
    } else {
        OnPointerClick();
    }
}

void Dropdown::Hide() {
    if (list_ != nullptr) {
        if (Selectable* f = Focus::Current(); f != nullptr && f->gameObject()->IsChildOf(list_)) {
            Focus::Set(this);  // the focus comes back from the list it was in
        }
        Scene::Destroy(list_);
        list_ = nullptr;
    }
}

void Dropdown::OnDisable() {
    Hide();
}

}  // namespace noughts::engine
