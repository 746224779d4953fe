// UiViewFactory: the one place where controllers obtain their UI views. Each operation of the
// system's map of views (UiViewOperation) names the asset it loads, the view interface it delivers,
// its form and the canvas the view goes on: the default canvas, or the canvas of a sorting layer
// ("Transition", "UI", "Game", "Tutorial", "FreeSpin", "DailyBonus") and order. UiViewPlacements()
// is that map; MonoUiViewFactory hands each request to the UiViewLoader.
//
// Two forms: callback operations (Create) call back once with the new, initialised view; task
// operations (CreateAsync) return a task of it, for callers that await several views in a row.
// Asking an operation in the other form is refused (Error log; no call back, faulted task). Every
// request makes a new instance; nothing is cached. The delivered type T is the interface the
// owning subsystem declares for that view; a view that is not a T is logged and released.
//
// One factory for the run: constructing one makes it Instance() (destroying it clears Instance()
// if it still is). Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "app/views/i_ui_view.h"
#include "app/views/view_names.h"
#include "core/util/exception.h"
#include "core/util/type_name.h"
#include "platform/tasks/task.h"

namespace kavrik::app::views {

enum class UiViewOperation {
  CreateBasicPopupUiView,
  CreateDecisionPopupUiView,
  CreateAdsPopupUiView,
  CreateTransitionUiView,
  CreateTileTransitionUiView,
  CreateImageTransitionUiView,
  CreateLoginView,
  CreateLobbyView,
  CreateInGameUiView,
  CreateInGameUserProfileUiView,
  CreateBasicGameUiView,
  CreateBasicTutorialUiView,
  CreateSmallWomanBubble,
  CreateBigWomanBubble,
  CreateFeedbackUiView,
  CreatePlayerView,
  CreatePlayerViewForBasicTutorial,
  CreateCheckOrFoldUiView,
  CreateDiscardCardUiView,
  CreateHandProfileEditorUiView,
  CreateSettingsUiView,
  CreateLoadingUiView,
  CreateGameBlockerView,
  CreateVerifyAccountPopupUiViewCreated,
  CreateSsoPrePromptPopupView,
  CreateJackpotInfoUiView,
  CreateBuyInUiView,
  CreateStoreUiView,
  CreateTopPopupUiView,
  CreateLegalPopupView,
  CreateLevelTopPopUiView,
  CreateSelectTableUiView,
  CreateTableFaqUiView,
  CreateJackpotFaqUiView,
  CreateRewardCenterUiView,
  CreateFreeSpinUiView,
  CreateWelcomePopupUiView,
  CreateInLineLoadingUiView,
  CreateWelcomeBonusPopUiView,
  CreateDailyBonusUiView,
  CreateVariantTutorialUiView,
  CreateVariantSmallWomanBubble,
  CreateVariantBigWomanBubble,
  CreateVariantInPracticeGameOptionsUiView,
  CreateVariantPracticeGameUiView,
  CreateVariantPracticeGamePlayerView,
  CreateVariantDiscardCardUiView,
  CreateTipsTopPopupUiView,
  CreateVariantPracticeGameCheckOrFoldUiView,
  CreateVariantPlayerView,
  CreatePlayerViewForVariantBasicTutorial,
  CreateGiftUiView,
  CreateDebugLoggerUiView,
  CreateVariantCheckOrFoldUiView,
  CreateWelcomeChallengePopupUiView,
  CreateHighLowUiView,
  CreateChatUiView,
  CreateInvitePopupUiView,
};

enum class UiViewForm { Callback, Task };

struct UiViewPlacement {
  UiViewOperation operation;
  std::string_view operationName;
  std::string_view delivers;  // the interface's name
  UiViewForm form;
  UiViewName viewName;
  std::string_view sortingLayer;  // empty: the default canvas
  int sortingOrder;
};

inline constexpr std::size_t kUiViewOperationCount = 58;

const std::array<UiViewPlacement, kUiViewOperationCount>& UiViewPlacements();
const UiViewPlacement& PlacementOf(UiViewOperation operation);

class UiViewFactory {
 public:
  static UiViewFactory* Instance() { return instance_; }
  static void SetInstance(UiViewFactory* factory) { instance_ = factory; }

  UiViewFactory(const UiViewFactory&) = delete;
  UiViewFactory& operator=(const UiViewFactory&) = delete;
  virtual ~UiViewFactory();

  template <typename T>
  void Create(UiViewOperation operation, std::function<void(T*)> onCreated) {
    if (!CheckForm(operation, UiViewForm::Callback)) return;
    CreateUiView(operation, [operation, onCreated = std::move(onCreated)](IUiView* view) {
      T* typed = Deliverable<T>(operation, view);
      if (typed != nullptr && onCreated) onCreated(typed);
    });
  }

  template <typename T>
  platform::Task<T*> CreateAsync(UiViewOperation operation) {
    if (!CheckForm(operation, UiViewForm::Task)) {
      return platform::Task<T*>::FromException(
          std::make_exception_ptr(core::InvalidOperationException(FormMismatch(operation))));
    }
    return CreateUiViewAsync(operation).ContinueWith([operation](const platform::Task<IUiView*>& task) {
      T* typed = Deliverable<T>(operation, task.Result());
      if (typed == nullptr) throw core::InvalidCastException(NotDeliverable(operation, core::TypeName<T>()));
      return typed;
    });
  }

  // The operations of the views this framework defines.
  void CreateGameBlockerView(std::function<void(IUiView*)> onCreated) {
    Create<IUiView>(UiViewOperation::CreateGameBlockerView, std::move(onCreated));
  }
  void CreateLoadingUiView(std::function<void(ILoadingView*)> onCreated) {
    Create<ILoadingView>(UiViewOperation::CreateLoadingUiView, std::move(onCreated));
  }
  void CreateInLineLoadingUiView(std::function<void(IInLineLoadingView*)> onCreated) {
    Create<IInLineLoadingView>(UiViewOperation::CreateInLineLoadingUiView, std::move(onCreated));
  }

 protected:
  UiViewFactory();

  virtual void CreateUiView(UiViewOperation operation, std::function<void(IUiView*)> onCreated) = 0;
  virtual platform::Task<IUiView*> CreateUiViewAsync(UiViewOperation operation) = 0;

 private:
  template <typename T>
  static T* Deliverable(UiViewOperation operation, IUiView* view) {
    T* typed = dynamic_cast<T*>(view);
    if (typed == nullptr && view != nullptr) Reject(operation, *view, core::TypeName<T>());
    return typed;
  }

  static bool CheckForm(UiViewOperation operation, UiViewForm form);
  static std::string FormMismatch(UiViewOperation operation);
  static std::string NotDeliverable(UiViewOperation operation, std::string_view typeName);
  static void Reject(UiViewOperation operation, IUiView& view, std::string_view typeName);

  inline static UiViewFactory* instance_ = nullptr;
};

// Places each view as UiViewPlacements() says, through the UiViewLoader; layer names are turned
// into the engine's ids at the time of the call.
class MonoUiViewFactory : public UiViewFactory {
 protected:
  void CreateUiView(UiViewOperation operation, std::function<void(IUiView*)> onCreated) override;
  platform::Task<IUiView*> CreateUiViewAsync(UiViewOperation operation) override;
};

}  // namespace kavrik::app::views
