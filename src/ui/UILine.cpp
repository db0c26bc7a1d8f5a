/*
 * Builds the win line from three template instances under one parent: the stretched and turned
 * line piece, then a marker at each end. Place sets up every instance the same way, and DrawLine
 * then adjusts size, angle and sound. The views go back to the caller, and nothing here keeps or
 * removes them.
 */
#include "ui/UILine.h"

#include <cassert>

#include "data/DataSetting.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Resources.h"

namespace noughts::inline ui {

namespace {

engine::GameObject* Place(engine::GameObject* parent, const std::string& name,
                          engine::Vec2 anchoredPosition) {
    engine::GameObject* view = engine::Resources::Instantiate("Prefabs/" + name, parent);
    assert(view != nullptr && "the win-line templates are registered before a match is played");
    engine::RectTransform& rect = view->rectTransform();
    rect.SetLocalPosition({0, 0});
    rect.localScale = {1, 1};
    // Set last, so that this and not the zero local position decides where the view ends up.
    rect.anchoredPosition = anchoredPosition;
    return view;
}

}  // namespace

std::vector<engine::GameObject*> UILine::DrawLine(
    engine::GameObject* parent, const std::string& pointPreName, engine::Vec2 pointSize,
    const std::string& linePreName, float lineLength, float lineWidthPresent, float rad,
    engine::Vec2 anchoredPositionBegin, engine::Vec2 anchoredPositionEnd) {
    engine::Log::Info(engine::Str("parent: ", parent->name(), "linePreName: ", linePreName,
                                  "lineLength: ", lineLength, " rad: ", rad, "anchoredPosition",
                                  anchoredPositionBegin));

    engine::GameObject* line = Place(parent, linePreName, anchoredPositionBegin);
    engine::RectTransform& lineRect = line->rectTransform();
    // Only the thickness depends on the template: a height of 20 with a lineWidthPresent of 0.5
    // gives 10.
    lineRect.SetSize({lineLength, lineRect.size().y * lineWidthPresent});
    lineRect.rotation = rad;
    bool sound = DataSetting::Instance()->GetGameSound();
    for (engine::AudioSource* source : line->GetComponentsInChildren<engine::AudioSource>(true)) {
        source->SetEnabled(sound);
    }

    // Placed after the line so that the markers lie over its ends.
    engine::GameObject* begin = Place(parent, pointPreName, anchoredPositionBegin);
    begin->rectTransform().SetSize(pointSize);
    engine::GameObject* end = Place(parent, pointPreName, anchoredPositionEnd);
    end->rectTransform().SetSize(pointSize);
    return {line, begin, end};
}

}  // namespace noughts::ui
