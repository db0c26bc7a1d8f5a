/*
 * Checks the object tree: searches by name, path and component type, the active state inherited
 * from parents, moves between parents, and destruction. The tests share one small tree in which
 * three objects have the same name and one branch is inactive, so a wrong search order or a missed
 * activity check gives a different pointer. Pointers are compared directly, since names would not
 * tell the objects apart.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/GameObject.h"

namespace noughts::engine::testing {
namespace {

class Marker : public Component {};
// Never added to an object, so a search for it must come back empty.
class OtherMarker : public Component {};

class GameObjectTest : public SceneTest {
protected:
    // root
    //   panel
    //     Play        (Marker)
    //     list (inactive)
    //       Play      (Marker)
    //   Play
    void SetUp() override {
        // The base set-up comes first, before any object is created.
        SceneTest::SetUp();
        root = GameObject::Create("root");
        panel = GameObject::Create("panel", root);
        play1 = GameObject::Create("Play", panel);
        list = GameObject::Create("list", panel);
        play2 = GameObject::Create("Play", list);
        play3 = GameObject::Create("Play", root);
        // Switches off the whole branch, so play2 is inactive in the tree although its own flag
        // stays on.
        list->SetActive(false);
        m1 = play1->AddComponent<Marker>();
        m2 = play2->AddComponent<Marker>();
    }
    GameObject *root, *panel, *play1, *list, *play2, *play3;
    Marker *m1, *m2;
};

TEST_F(GameObjectTest, LookUpsByNameAndPath) {
    // The "Play" directly under root wins over the one in panel, though panel was created first.
    EXPECT_EQ(root->FindChild("Play"), play3);
    EXPECT_EQ(root->Find("panel/list/Play"), play2);
    EXPECT_EQ(root->Find("list"), nullptr) << "Find walks direct children only";
    EXPECT_EQ(root->FindDescendant("Play"), play1) << "depth first, children in order";
    // The first name may lie at any depth, but the names after it must follow as direct children.
    EXPECT_EQ(root->FindDeep("list/Play"), play2);
    EXPECT_EQ(root->FindDeep("panel/missing"), nullptr);
    EXPECT_EQ(Scene::FindDeep("root/list/Play"), play2);
    EXPECT_EQ(Scene::FindDeep("list"), list) << "the first name may lie below a root";
    EXPECT_EQ(play2->Path(), "root/panel/list/Play");
}

TEST_F(GameObjectTest, ActiveStateFollowsParents) {
    EXPECT_TRUE(play2->activeSelf());
    EXPECT_FALSE(play2->activeInHierarchy());
    list->SetActive(true);
    EXPECT_TRUE(play2->activeInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(play1->activeInHierarchy());
    EXPECT_TRUE(play1->activeSelf());
}

TEST_F(GameObjectTest, ComponentsInChildrenHonourInactive) {
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(false), std::vector<Marker*>{m1});
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{m1, m2}));
    // The search starts at the object itself, and list is inactive, so nothing below it counts.
    EXPECT_EQ(list->GetComponentInChildren<Marker>(false), nullptr);
    EXPECT_EQ(list->GetComponentInChildren<Marker>(true), m2);
    EXPECT_EQ(root->GetComponentInChildren<OtherMarker>(true), nullptr);
    // The search upwards begins with the object's own components, and here it finds one on an
    // inactive object.
    EXPECT_EQ(play2->GetComponentInParent<Marker>(), m2);
    EXPECT_EQ(m1->GetComponent<Marker>(), m1);
}

TEST_F(GameObjectTest, ReparentingKeepsOrderAndActivity) {
    // Index 0 puts play3 ahead of play2. It was active under root and turns inactive through its
    // new parent alone.
    play3->SetParent(list, 0);
    EXPECT_EQ(list->GetChild(0), play3);
    EXPECT_EQ(play3->GetSiblingIndex(), 0);
    EXPECT_FALSE(play3->activeInHierarchy());
    play3->SetAsLastSibling();
    EXPECT_EQ(list->children().back(), play3);
    // A null parent makes the object a root, placed last. Free of the inactive list, it is active
    // again without a call to SetActive.
    play3->SetParent(nullptr);
    EXPECT_EQ(Scene::Roots().back(), play3);
    EXPECT_TRUE(play3->activeInHierarchy());
}

TEST_F(GameObjectTest, FindObjectsOfTypeListsLiveComponentsInCreationOrder) {
    auto* m3 = play3->AddComponent<Marker>();
    EXPECT_EQ(Scene::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m1, m2, m3}));
    // Takes m1 and m2 out of the listing at once, as both lie below panel.
    Scene::Destroy(panel);
    EXPECT_EQ(Scene::FindObjectsOfType<Marker>(), std::vector<Marker*>{m3})
        << "a component waiting for destruction is no longer listed";
    // After one frame the destroyed panel is also gone from root's children.
    Frames(1);
    EXPECT_EQ(Scene::FindObjectOfType<Marker>(), m3);
    EXPECT_EQ(root->FindChild("panel"), nullptr);
}

}  // namespace
}  // namespace noughts::engine::testing
