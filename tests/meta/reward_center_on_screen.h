// The reward center of reward_center_fixture.h on the screen a phone gives it, as the player meets
// it: the client's screen templates with the reference layout and an event system for the
// touches (ReferenceScreen), and the game's own English texts for the views and the controller.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/controllers/controller_services.h"
#include "app/localization/localization.h"
#include "platform/engine/scene_object.h"
#include "tests/meta/meta_screen.h"
#include "tests/meta/reward_center_fixture.h"

namespace kavrik::meta::testing {

class RewardCenterOnScreenTest : public RewardCenterTest {
 protected:
  void SetUp() override {
    RewardCenterTest::SetUp();
    screens_.emplace();
    ASSERT_TRUE(english_->Loaded());
    app::controllers::ControllerServices::Instance().localizer = english_;
    app::localization::Localization::SetService(english_);
  }
  void TearDown() override {
    RewardCenterTest::TearDown();
    screens_.reset();
  }

  platform::SceneObject& Root() const { return Screen()->GetSceneObject(); }

  std::optional<ReferenceScreen> screens_;
  std::shared_ptr<EnglishTexts> english_ = std::make_shared<EnglishTexts>();
};

}  // namespace kavrik::meta::testing
