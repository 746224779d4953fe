// The tutorial's views in the headless engine: the table views' fixture and services (timers, the
// command executor, the card and chip pools, a real table and jackpot) with the client's sorting
// layers above "UI" ("Tutorial" under "Transition", where the big bubble lies) and its canvas
// template (every UI canvas scales the safe area to the reference layout), the tutorial's prefabs
// registered as the running client registers them, and helpers that load them through the loaders
// the tutorial's assembly uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/safe_area_components.h"
#include "app/views/canvas_factory.h"
#include "app/views/screen_templates.h"
#include "app/views/ui_view_factory.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sorting_layers.h"
#include "tests/views/table_test_support.h"
#include "tutorial/views/tutorial_view_assets.h"

namespace kavrik::tutorial::views::testing {

class TutorialViewsTest : public kavrik::views::testing::TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    for (const char* layer : {"Tutorial", "FreeSpin", "DailyBonus", "Transition"})
      platform::SortingLayers::Instance().Add(layer);
    // The running client's screen templates: every canvas scales the safe area to the reference.
    app::views::RegisterScreenTemplates(app::views::TemplateRegistration::All);
    tutorialRegistration_ = RegisterTutorialViews();
  }
  void TearDown() override {
    tutorialRegistration_.reset();
    TableViewTest::TearDown();
  }

  // A UI view of the tutorial through the UI view factory, as the tutorial's assembly asks for it.
  template <typename Interface, typename View>
  View* LoadUi(app::views::UiViewOperation operation) {
    auto task = factory_->CreateAsync<Interface>(operation);
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    if (!task.IsCompletedSuccessfully()) return nullptr;
    auto* view = dynamic_cast<View*>(task.Result());
    EXPECT_NE(view, nullptr);
    return view;
  }

  // The result of a view's loading task, after the frames it takes.
  template <typename T>
  static T* Await(platform::Task<T*> task) {
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
  }

  std::shared_ptr<kavrik::views::ViewRegistration> tutorialRegistration_;
};

}  // namespace kavrik::tutorial::views::testing
