// The tutorial's views in the headless engine: the table views' fixture and services (timers, the
// command executor, the card and chip pools, a real table and jackpot) with the sorting layer
// "Tutorial" above "UI", the tutorial's prefabs registered as the running client registers them,
// and helpers that load them through the loaders the tutorial's assembly uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/views/ui_view_factory.h"
#include "platform/ui/sorting_layers.h"
#include "tests/views/table_test_support.h"
#include "tutorial/views/tutorial_view_assets.h"

namespace kavrik::tutorial::views::testing {

class TutorialViewsTest : public kavrik::views::testing::TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    platform::SortingLayers::Instance().Add("Tutorial");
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
