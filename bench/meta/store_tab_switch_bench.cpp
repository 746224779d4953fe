// One tab switch of the store with 12 chip packs, as the headless engine builds it: the view asks
// for the chips tab, and RenderItems destroys all twelve tiles of the previous build and makes
// twelve new ones from the tile asset (texts, marks, shine and stars on the marked packs). A
// StoreUiView on its real asset, whose controller hands it the same 12 packs on every press;
// no engine frame runs in between, so the time is the rebuild alone. "allocs_per_call" is the
// allocations per switch.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "bench/support/allocation_count.h"
#include "meta/views/store_ui_view.h"
#include "meta/views/store_view_assets.h"
#include "platform/engine/console.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"

namespace kavrik::meta::bench {
namespace {

constexpr int kPacks = 12;

// Hands the view the same packs on every chips-tab press, as the store controller does.
class PackSource final : public app::controllers::IStoreController {
 public:
  explicit PackSource(StoreUiView& view) : view_(view) {
    for (int i = 0; i < kPacks; ++i) {
      auto item =
          std::make_shared<payments::PurchasableItem>(payments::Text("com.kavrik.pack" + std::to_string(i)));
      item->ProductCode = "pack" + std::to_string(i);
      item->PriceAmount = 100.0 - i;
      item->DisplayPrice = "$" + std::to_string(100 - i) + ".99";
      item->Adjustments = payments::AdjustmentList{{"chips", 1'000'000 + i}};
      auto data = std::make_shared<PurchasableItemData>(item, [](const auto&) {});
      data->SetIsExpensive(i == 0);
      data->SetIsPopular(i == 2);
      packs_.push_back(std::move(data));
    }
  }
  void Open(DirectoryPage, DirectoryPage, NavigationType, bool, app::controllers::Action) override {}
  void SetReadyToOpen(DirectoryPage, DirectoryPage, NavigationType, bool) override {}
  void OnPressedTabNavigationButton(NavigationType navigationType) override {
    if (navigationType == NavigationType::Chips) view_.RenderItems(packs_);
  }

 private:
  StoreUiView& view_;
  PurchasableItemList packs_;
};

void BM_StoreTabSwitchTwelvePacks(benchmark::State& state) {
  std::ostringstream console;
  std::ostream* previous = platform::Console::Instance().SetOutput(&console);
  platform::Engine::Instance().ResetForTests();
  platform::TweenManager::Instance().ResetForTests();
  platform::SceneObject& root = platform::Engine::Instance().CreateSceneObject("Store");
  BuildStoreView(root);
  auto* view = root.GetComponent<StoreUiView>();
  view->Initialize();
  auto source = std::make_shared<PackSource>(*view);
  view->SetStoreController(source);
  view->SetInitializeNavigation(NavigationType::Chips);
  view->OnPressedTabNavigationButton(NavigationType::Chips);
  const std::uint64_t before = kavrik::bench::AllocationCount();
  for (auto _ : state) {
    view->OnPressedTabNavigationButton(NavigationType::Chips);
    benchmark::DoNotOptimize(view->Tiles().data());
  }
  kavrik::bench::ReportAllocationsPerCall(state, before);
  state.counters["tiles"] = static_cast<double>(view->Tiles().size());
  state.SetItemsProcessed(state.iterations());
  platform::TweenManager::Instance().ResetForTests();
  platform::Engine::Instance().ResetForTests();
  platform::Console::Instance().SetOutput(previous);
}
BENCHMARK(BM_StoreTabSwitchTwelvePacks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavrik::meta::bench
