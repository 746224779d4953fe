// Every screen of the assembled client on every phone and tablet the game must fit. After the real
// start-up, at each resolution, every placement of the UI view factory is opened as the client
// opens it (through the factory onto its canvas, filled as its controller fills it, then shown)
// and every other registered prefab is made where the client makes it; each page, tab and state
// of it is reached as a player reaches it. On each, every shown button lies inside the safe area,
// a screen's backdrop or modal dimmer covers the whole screen, and every shown text is drawn
// whole: inside the screen and its own rectangle, with nothing of its screen drawn over it, a
// caption centred on its button. A button no page shows is named with the reason.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/assets/asset_loader.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "tests/client/client_fixture.h"
#include "tests/client/scene_query.h"
#include "tests/client/screens_as_shown.h"
#include "tests/support/screen_checks.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
using testing::ScreenCase;

// Empty when `root`'s backdrop covers the screen: the root's own picture, or else the picture of
// its first shown child that draws one.
std::string BackdropProblem(platform::SceneObject& root) {
  if (root.GetComponent<platform::Image>() != nullptr) return checks::NotCoveringTheScreen(root);
  for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i) {
    platform::SceneObject& child = root.GetTransform().GetChild(i)->GetSceneObject();
    if (child.ActiveInHierarchy() && child.GetComponent<platform::Image>() != nullptr)
      return checks::NotCoveringTheScreen(child);
  }
  return checks::PathOf(root) + " draws no backdrop";
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append("\n  ").append(line);
  return text;
}

class ClientScreenLayout : public testing::ClientStartUp {
 protected:
  // What is wrong with `open` as it is shown now; the paths of its shown buttons go to `seen`.
  static std::vector<std::string> Problems(const ScreenCase& screen, testing::OpenScreen& open,
                                           std::set<std::string>& seen) {
    std::vector<std::string> problems;
    platform::SceneObject& root = *open.Root();
    for (app::ButtonBase* button : testing::ButtonsBelow(root)) {
      platform::SceneObject& object = button->GetSceneObject();
      if (!testing::IsShown(object)) continue;
      seen.insert(testing::PathBelow(object, root));
      // A backdrop that closes its screen on a tap anywhere covers the screen by design; a finger
      // reaches it inside the safe area everywhere.
      if (checks::NotCoveringTheScreen(object).empty()) continue;
      if (std::string outside = checks::OutsideSafeArea(object); !outside.empty())
        problems.push_back(std::move(outside));
    }
    if (screen.shown->coversScreen) {
      if (std::string backdrop = BackdropProblem(root); !backdrop.empty()) problems.push_back(backdrop);
    }
    std::vector<platform::TextLabel*> labels;
    testing::Collect(root.GetTransform(), labels);
    const auto drawn = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
    for (const platform::TextLabel* label : labels) {
      if (!testing::IsShown(label->GetSceneObject())) continue;
      for (std::string& text : checks::TextProblems(*label, root, drawn)) problems.push_back(std::move(text));
    }
    return problems;
  }
};

TEST_F(ClientScreenLayout, EveryButtonLiesInTheSafeAreaEveryDimmerCoversTheScreenAndEveryTextReadsWhole) {
  Start();
  auto& assets = platform::AssetLoader::Instance();
  ASSERT_TRUE(StepUntil([&] { return assets.IsRegistered(platform::AssetReference("Lobby")); }));
  testing::ScreenBench bench([this](const std::function<bool()>& done) { return StepUntil(done); });
  const std::vector<ScreenCase> screens = testing::ScreenCases();
  ASSERT_GE(screens.size(), app::views::kUiViewOperationCount);
  for (const checks::Resolution& resolution : checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    for (const ScreenCase& screen : screens) {
      SCOPED_TRACE(screen.name);
      if (!testing::WhyNoPrefab(screen).empty() || !screen.shown->madeBy.empty()) continue;
      ASSERT_FALSE(screen.key.empty()) << "the client registers no prefab for this placement";
      auto open = bench.Open(screen);
      if (!open) continue;
      std::set<std::string> seen;
      const auto report = [&](const std::string& page) {
        const auto problems = Problems(screen, *open, seen);
        EXPECT_TRUE(problems.empty())
            << screen.name << " (" << page << ") at " << resolution.name << ":" << Joined(problems);
      };
      report("as opened");
      for (std::size_t page = 1; page <= screen.shown->pages.size(); ++page) {
        EXPECT_EQ(bench.Reach(screen, *open, page), "") << screen.name;
        report(screen.shown->pages[page - 1].name);
      }
      if (open->Root() != nullptr) {
        for (app::ButtonBase* button : testing::ButtonsBelow(*open->Root())) {
          const std::string path = testing::PathBelow(button->GetSceneObject(), *open->Root());
          const std::string* listed = testing::ListedFor(screen.shown->unreached, path);
          EXPECT_TRUE(seen.contains(path) || listed != nullptr)
              << screen.name << path << " is shown by no page";
          EXPECT_FALSE(seen.contains(path) && listed != nullptr)
              << screen.name << path << " is shown, yet listed as never met: " << *listed;
        }
      }
      bench.Close(*open);
    }
  }
}

}  // namespace
}  // namespace kavrik::client
