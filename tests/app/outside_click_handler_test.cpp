#include <gtest/gtest.h>

#include "app/views/widgets/outside_click/outside_click_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app {
namespace {

class OutsideClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine::Instance().ResetForTests();
    events_ =
        platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
    parent_ = &Make("popup canvas");
    Make("button below", parent_);
    panel_ = &Make("menu", parent_);
    panel_->SetActive(false);
  }
  void TearDown() override { platform::Engine::Instance().ResetForTests(); }

  static platform::SceneObject& Make(const char* name, platform::SceneObject* parent = nullptr) {
    auto& object = platform::Engine::Instance().CreateSceneObject(name);
    platform::RectTransform::Of(object);
    if (parent != nullptr) object.GetTransform().SetParent(&parent->GetTransform(), false);
    return object;
  }
  int Blockers() const {
    int count = 0;
    for (std::size_t i = 0; i < parent_->GetTransform().ChildCount(); ++i) {
      if (parent_->GetTransform().GetChild(i)->GetSceneObject().Name() == "OutsideClickBlocker") ++count;
    }
    return count;
  }
  OutsideClickHandler* Handler() const { return panel_->GetComponent<OutsideClickHandler>(); }

  platform::EventSystem* events_ = nullptr;
  platform::SceneObject* parent_ = nullptr;
  platform::SceneObject* panel_ = nullptr;
  int closes_ = 0;
};

TEST_F(OutsideClickTest, ShowingSelectsThePanelAndPutsOneBlockerBehindIt) {
  panel_->SetActive(true);
  OutsideClickHelper::Select(panel_, [this] { ++closes_; });
  ASSERT_NE(Handler(), nullptr);
  EXPECT_EQ(events_->CurrentSelectedGameObject(), panel_);
  platform::SceneObject* blocker = Handler()->Blocker();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->GetTransform().Parent(), &parent_->GetTransform());
  EXPECT_EQ(blocker->GetTransform().SiblingIndex(), 0u);
  EXPECT_EQ(panel_->GetTransform().SiblingIndex(), 1u);  // drawn just after the blocker
  EXPECT_EQ(blocker->GetComponent<platform::Image>()->GetColor(), platform::Color::Clear());

  panel_->SetActive(false);  // hidden without a tap outside
  EXPECT_FALSE(blocker->ActiveSelf());
  EXPECT_EQ(closes_, 0);
  panel_->SetActive(true);
  EXPECT_TRUE(blocker->ActiveSelf());
  EXPECT_EQ(Blockers(), 1);
  EXPECT_EQ(events_->CurrentSelectedGameObject(), panel_);
}

TEST_F(OutsideClickTest, SelectionMovingAwayCallsBackEveryTime) {
  panel_->SetActive(true);
  OutsideClickHelper::Select(panel_, [this] { ++closes_; });
  auto& other = Make("other control", parent_);
  events_->SetSelectedGameObject(&other);  // a tap elsewhere
  EXPECT_EQ(closes_, 1);
  EXPECT_FALSE(Handler()->Blocker()->ActiveSelf());

  panel_->SetActive(false);
  panel_->SetActive(true);  // opened again: the stored callback still answers
  events_->SetSelectedGameObject(nullptr);
  EXPECT_EQ(closes_, 2);

  int replaced = 0;
  OutsideClickHelper::Select(panel_, [&] { ++replaced; });  // enabled already: only the callback changes
  EXPECT_EQ(events_->CurrentSelectedGameObject(), nullptr);
  panel_->SetActive(false);
  panel_->SetActive(true);
  events_->SetSelectedGameObject(&other);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(closes_, 2);
}

TEST_F(OutsideClickTest, DestroyingThePanelDestroysItsBlocker) {
  panel_->SetActive(true);
  OutsideClickHelper::Select(panel_, nullptr);
  platform::ObjectRef<platform::SceneObject> blocker(Handler()->Blocker());
  events_->SetSelectedGameObject(nullptr);  // no callback set: nothing but the blocker hides
  EXPECT_FALSE(blocker->ActiveSelf());
  platform::Engine::Instance().DestroyImmediate(*panel_);
  platform::Engine::Instance().Step(1.0 / 60);
  EXPECT_FALSE(blocker.IsAlive());
}

TEST_F(OutsideClickTest, NullObjectIsOnlyAWarning) {
  OutsideClickHelper::Select(nullptr, [this] { ++closes_; });
  EXPECT_EQ(events_->CurrentSelectedGameObject(), nullptr);
  EXPECT_EQ(Blockers(), 0);
}

}  // namespace
}  // namespace kavrik::app
