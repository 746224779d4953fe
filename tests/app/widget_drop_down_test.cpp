// The drop-down list and the tab view, built as a view's prefab would build them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "app/views/widgets/drop_down.h"
#include "app/views/widgets/remote_image.h"
#include "app/views/widgets/tab_view.h"
#include "platform/assets/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/app/app_test_fixture.h"

namespace kavrik::app {
namespace {

using Strings = std::vector<std::string>;
using Axis = platform::RectTransform::Axis;

// Builds the widget tree in code. The fixture keeps the row prefab and the two background sprites,
// so a test can compare what a row shows with the exact sprite it was given.
class DropDownTest : public testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The two textures differ, so the sprites are distinct objects and a swapped background in a
    // row is noticed.
    even_ = SpriteOfTexture(std::make_shared<platform::Texture2D>(2, 2));
    odd_ = SpriteOfTexture(std::make_shared<platform::Texture2D>(3, 3));
    // The function runs for each row instantiated and captures the fixture, so the prefab must not
    // be used after the fixture is gone.
    itemPrefab_ = platform::Prefab("DropDownItem", [this](platform::SceneObject& row) {
      platform::RectTransform::Of(row);
      row.AddComponent<platform::Image>();
      auto* button = row.AddComponent<UiSpriteButton>();
      auto& label = platform::CreateChild(row, "Text");
      auto* text = label.AddComponent<platform::TextLabel>();
      row.AddComponent<DropDownItem>()->Initialize({even_, odd_, text, button});
    });
  }

  // Fills the structural parts over whatever the caller passed and leaves the layout settings,
  // such as the margin and the maximum height, as they came. Holder is created before Selected
  // because the two lookup helpers below find them by child position, 0 and 1.
  DropDown& Make(DropDown::Parts parts = {}) {
    auto& root = platform::Engine::Instance().CreateSceneObject("DropDown");
    auto& holder = platform::CreateChild(root, "Holder");
    auto& content = platform::CreateChild(holder, "Content");
    platform::SceneObject* prototype = itemPrefab_.Instantiate(&content.GetTransform());
    // The prototype stays in the content as an inactive child next to the real rows, so child
    // counts taken later include it.
    prototype->SetActive(false);
    auto& selected = platform::CreateChild(root, "Selected");
    // The panel starts closed, which lets the tests tell an opening click from a panel that was
    // open all along.
    holder.SetActive(false);
    parts.dropDownHolder = &holder;
    parts.prototype = prototype->GetComponent<DropDownItem>();
    parts.itemPrefab = itemPrefab_;
    parts.selectedText = selected.AddComponent<platform::TextLabel>();
    parts.content = &platform::RectTransform::Of(content);
    auto* dropDown = root.AddComponent<DropDown>();
    dropDown->Initialize(std::move(parts));
    return *dropDown;
  }
  // Reads the text through the object tree, by the position of the Selected child. Adding a child
  // ahead of it in Make would make this look at the wrong object.
  static std::string Selected(DropDown& dropDown) {
    return dropDown.GetSceneObject()
        .GetTransform()
        .GetChild(1)
        ->GetSceneObject()
        .GetComponent<platform::TextLabel>()
        ->Text();
  }
  static platform::SceneObject& Holder(DropDown& dropDown) {
    return dropDown.GetSceneObject().GetTransform().GetChild(0)->GetSceneObject();
  }

  std::shared_ptr<const platform::Sprite> even_, odd_;
  platform::Prefab itemPrefab_;
};

TEST_F(DropDownTest, StartsWithPlaceholdersAndShrinksKeepingFirstRows) {
  auto& dropDown = Make();
  EXPECT_EQ(dropDown.CurrentItems().size(), 3u);
  EXPECT_EQ(Selected(dropDown), "1241234");
  dropDown.UpdateItems({"a", "b", "c", "d", "e"}, false);
  ASSERT_EQ(dropDown.CurrentItems().size(), 5u);
  // A copy of the row pointers, taken so that it still holds the old rows after the list shrinks.
  // The comparison below then proves that the first two rows are reused and not rebuilt.
  const std::vector<DropDownItem*> before = dropDown.CurrentItems();
  dropDown.UpdateItems({"x", "y"}, true);
  // A frame runs before the children are counted, so that the three surplus rows can leave the
  // content.
  Step();
  ASSERT_EQ(dropDown.CurrentItems().size(), 2u);
  EXPECT_EQ(dropDown.CurrentItems()[0], before[0]);
  EXPECT_EQ(dropDown.CurrentItems()[1], before[1]);
  EXPECT_EQ(Selected(dropDown), "x");
  // The prototype and the two rows remain under the content.
  EXPECT_EQ(dropDown.CurrentItems()[0]->GetTransform().Parent()->ChildCount(), 3u);
  // The background follows the row index: row 0 has the even sprite and row 1 the odd one. Reused
  // rows must still agree with it after the update.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto* image = dropDown.CurrentItems()[i]->GetSceneObject().GetComponent<platform::Image>();
    EXPECT_EQ(image->GetSprite(), i % 2 == 0 ? even_ : odd_);
    EXPECT_EQ(dropDown.CurrentItems()[i]->Index(), static_cast<int>(i));
  }
}

// The click goes through the row's own button, so the whole path is covered: the row passes its
// index to the list, which changes the text, raises the event and closes the panel. SetIndex
// changes the text alone, so the recorded list still holds one entry.
TEST_F(DropDownTest, ChoosingARowRaisesSelectedAndClosesPanelButSetIndexDoesNot) {
  auto& dropDown = Make();
  dropDown.UpdateItems({"Low", "Mid", "High"}, true);
  std::vector<int> raised;
  dropDown.onSelected.Subscribe([&](int index) { raised.push_back(index); });
  dropDown.OnButtonClicked();
  EXPECT_TRUE(Holder(dropDown).ActiveSelf());
  dropDown.CurrentItems()[2]->GetSceneObject().GetComponent<UiSpriteButton>()->OnClicked();
  EXPECT_EQ(raised, std::vector<int>{2});
  EXPECT_EQ(Selected(dropDown), "High");
  EXPECT_FALSE(Holder(dropDown).ActiveSelf());
  dropDown.SetIndex(1);
  EXPECT_EQ(Selected(dropDown), "Mid");
  EXPECT_EQ(raised, std::vector<int>{2});
}

// The content is 300 high and the margin adds 10, which gives 310 without a cap and 200 with one.
// A maximum of 0 means no limit; taken as a real cap it would flatten the panel to nothing.
TEST_F(DropDownTest, PanelFollowsContentHeightCappedOnlyByAPositiveMaximum) {
  struct Case {
    const char* name;
    float maxHeight;
    float expected;
  };
  for (const Case& c : {Case{"no cap", 0.0f, 310.0f}, Case{"capped", 200.0f, 200.0f}}) {
    SCOPED_TRACE(c.name);
    DropDown::Parts parts;
    parts.adjustFrameHeightPerContent = true;
    parts.frameMargin = {0.0f, 10.0f};
    parts.maxHeight = c.maxHeight;
    auto& dropDown = Make(parts);
    auto& content =
        platform::RectTransform::Of(Holder(dropDown).GetTransform().GetChild(0)->GetSceneObject());
    // The content gets its height before the panel is opened, and the holder is measured after the
    // click that opens it.
    content.SetSizeWithCurrentAnchors(Axis::Vertical, 300.0f);
    dropDown.OnButtonClicked();
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(Holder(dropDown)).GetRect().height, c.expected);
  }
}

class TabViewTest : public testing::AppTest {};

TEST_F(TabViewTest, OpensStartTabAndIgnoresClickOnTheOpenTab) {
  auto& root = platform::Engine::Instance().CreateSceneObject("Tabs");
  std::vector<TabSection> sections;
  std::vector<UiSpriteTabButton*> buttons;
  for (int i = 0; i < 3; ++i) {
    auto& container = platform::CreateChild(root, "Section" + std::to_string(i));
    auto& tab = platform::CreateChild(root, "Tab" + std::to_string(i));
    tab.AddComponent<platform::Image>();
    buttons.push_back(tab.AddComponent<UiSpriteTabButton>());
    // The tab indexes are 0, 10 and 20 while the positions are 0, 1 and 2, so code that mixes up
    // the two would open the wrong tab or none.
    sections.push_back({i * 10, &container, buttons.back()});
  }
  auto* tabs = root.AddComponent<TabView>();
  tabs->SetSections(sections);
  tabs->SetSelectedSection(10);
  std::vector<int> opened;
  // Subscribed before the first frame, because that frame already opens the chosen tab and a later
  // subscriber would miss the event.
  tabs->OnSectionOpened.Subscribe([&](const TabSection& section) { opened.push_back(section.TabIndex); });
  Step();  // Start opens the chosen tab
  EXPECT_EQ(opened, std::vector<int>{10});
  EXPECT_TRUE(sections[1].Container->ActiveSelf());
  EXPECT_FALSE(sections[0].Container->ActiveSelf());
  buttons[1]->OnClicked();
  EXPECT_EQ(opened, std::vector<int>{10}) << "the open tab raises nothing";
  // Changing tabs has to do three things together: raise one event with the new index, hide the
  // section that was open, and show the new one.
  buttons[2]->OnClicked();
  EXPECT_EQ(opened, (std::vector<int>{10, 20}));
  EXPECT_EQ(tabs->SelectedSection(), 20);
  EXPECT_FALSE(sections[1].Container->ActiveSelf());
  EXPECT_TRUE(sections[2].Container->ActiveSelf());
}

}  // namespace
}  // namespace kavrik::app
