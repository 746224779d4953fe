/*
 * Maps each view operation to a row of a fixed table and uses that row to ask the UiViewLoader for
 * the view. A request enters through the header's Create or CreateAsync, which calls CheckForm
 * first, then the virtual CreateUiView or CreateUiViewAsync; the loaded IUiView comes back to
 * Deliverable, which casts it to the caller's type or hands it to Reject. The table is constant,
 * so the state shared here is the current factory pointer, which the constructor and destructor
 * maintain. The UiViewLoader has to exist before a request is made, since it is looked up anew
 * each time and not kept.
 */
#include "app/views/ui_view_factory.h"

#include <fmt/format.h>

#include "app/views/ui_view_loader.h"
#include "core/logging/log.h"
#include "platform/ui/sorting_layers.h"

namespace kavrik::app::views {

namespace {

// One row per operation, in the order of the enum, because PlacementOf uses the operation's value
// as the index. A row with an empty layer goes on the default canvas and its order is not used. A
// Task row must name a layer: CreateUiViewAsync has no branch for the default canvas. Two
// operations may share an asset: CreateLegalPopupView and CreateWelcomePopupUiView both load
// WelcomePopUp, the first on the default canvas, the second on "Transition" at order 100. The
// interface name in a row is text; the check on delivery uses the type the caller passes to Create
// or CreateAsync.
constexpr std::array<UiViewPlacement, kUiViewOperationCount> kPlacements = {{
    {UiViewOperation::CreateBasicPopupUiView, "CreateBasicPopupUiView", "IBasicPopupUiView",
     UiViewForm::Callback, UiViewName::BasicPopup, "Transition", 100},
    {UiViewOperation::CreateDecisionPopupUiView, "CreateDecisionPopupUiView", "IDecisionPopupUiView",
     UiViewForm::Callback, UiViewName::DecisionPopup, "Transition", 100},
    {UiViewOperation::CreateAdsPopupUiView, "CreateAdsPopupUiView", "IBasicPopupUiView", UiViewForm::Callback,
     UiViewName::AdsPopup, "Transition", 100},
    {UiViewOperation::CreateTransitionUiView, "CreateTransitionUiView", "ITransitionView",
     UiViewForm::Callback, UiViewName::Transition, "", 0},
    {UiViewOperation::CreateTileTransitionUiView, "CreateTileTransitionUiView", "ITransitionView",
     UiViewForm::Callback, UiViewName::TileTransition, "Transition", 100},
    {UiViewOperation::CreateImageTransitionUiView, "CreateImageTransitionUiView", "ITransitionView",
     UiViewForm::Callback, UiViewName::ImageTransition, "Transition", 100},
    {UiViewOperation::CreateLoginView, "CreateLoginView", "ILoginUiView", UiViewForm::Callback,
     UiViewName::Login, "", 0},
    {UiViewOperation::CreateLobbyView, "CreateLobbyView", "ILobbyView", UiViewForm::Callback,
     UiViewName::Lobby, "", 0},
    {UiViewOperation::CreateInGameUiView, "CreateInGameUiView", "IInGameOptionsUiView", UiViewForm::Callback,
     UiViewName::InGameOptions, "UI", 0},
    {UiViewOperation::CreateInGameUserProfileUiView, "CreateInGameUserProfileUiView",
     "IInGameUserProfileUIView", UiViewForm::Callback, UiViewName::InGameUserProfile, "UI", 42},
    {UiViewOperation::CreateBasicGameUiView, "CreateBasicGameUiView", "IBasicGameUiView", UiViewForm::Task,
     UiViewName::BasicGame, "Game", 0},
    {UiViewOperation::CreateBasicTutorialUiView, "CreateBasicTutorialUiView", "IBasicTutorialUiView",
     UiViewForm::Task, UiViewName::BasicTutorial, "Tutorial", 0},
    {UiViewOperation::CreateSmallWomanBubble, "CreateSmallWomanBubble", "ISmallWomanUiView", UiViewForm::Task,
     UiViewName::SmallWomanBubble, "Tutorial", 0},
    {UiViewOperation::CreateBigWomanBubble, "CreateBigWomanBubble", "IBigWomanBubbleUiView", UiViewForm::Task,
     UiViewName::BigWomanBubble, "Transition", 20},
    {UiViewOperation::CreateFeedbackUiView, "CreateFeedbackUiView", "IFeedbackUiView", UiViewForm::Callback,
     UiViewName::FeedBack, "UI", 100},
    {UiViewOperation::CreatePlayerView, "CreatePlayerView", "IPlayerUiView", UiViewForm::Task,
     UiViewName::InGameProfile, "Game", 0},
    {UiViewOperation::CreatePlayerViewForBasicTutorial, "CreatePlayerViewForBasicTutorial", "IPlayerUiView",
     UiViewForm::Task, UiViewName::BasicTutorialInGameProfile, "Game", 0},
    {UiViewOperation::CreateCheckOrFoldUiView, "CreateCheckOrFoldUiView", "ICheckOrFoldUiView",
     UiViewForm::Callback, UiViewName::CheckOrFold, "UI", 0},
    {UiViewOperation::CreateDiscardCardUiView, "CreateDiscardCardUiView", "IStandOrDiscardUiView",
     UiViewForm::Callback, UiViewName::DiscardCard, "UI", 0},
    {UiViewOperation::CreateHandProfileEditorUiView, "CreateHandProfileEditorUiView",
     "IHandProfileEditorUiView", UiViewForm::Callback, UiViewName::HandProfileEditor, "UI", 99},
    {UiViewOperation::CreateSettingsUiView, "CreateSettingsUiView", "ISettingsUiView", UiViewForm::Callback,
     UiViewName::Settings, "", 0},
    {UiViewOperation::CreateLoadingUiView, "CreateLoadingUiView", "ILoadingView", UiViewForm::Callback,
     UiViewName::Loading, "UI", 50},
    {UiViewOperation::CreateGameBlockerView, "CreateGameBlockerView", "IUiView", UiViewForm::Callback,
     UiViewName::Blocker, "Transition", 100},
    {UiViewOperation::CreateVerifyAccountPopupUiViewCreated, "CreateVerifyAccountPopupUiViewCreated",
     "IVerifyAccountPopupUiView", UiViewForm::Callback, UiViewName::VerifyAccountPopup, "", 0},
    {UiViewOperation::CreateSsoPrePromptPopupView, "CreateSsoPrePromptPopupView", "ISsoPrePromptPopupView",
     UiViewForm::Callback, UiViewName::SsoPrePromptPopup, "", 0},
    {UiViewOperation::CreateJackpotInfoUiView, "CreateJackpotInfoUiView", "IJackpotInfoUiView",
     UiViewForm::Callback, UiViewName::JackpotInfo, "Game", 0},
    {UiViewOperation::CreateBuyInUiView, "CreateBuyInUiView", "IBuyInUiView", UiViewForm::Callback,
     UiViewName::BuyIn, "Game", 0},
    {UiViewOperation::CreateStoreUiView, "CreateStoreUiView", "IStoreUiView", UiViewForm::Callback,
     UiViewName::InAppPurchaser, "UI", 10},
    {UiViewOperation::CreateTopPopupUiView, "CreateTopPopupUiView", "ITopPopupUiView", UiViewForm::Callback,
     UiViewName::TopPopup, "Transition", 100},
    {UiViewOperation::CreateLegalPopupView, "CreateLegalPopupView", "IWelcomePopUpUiView",
     UiViewForm::Callback, UiViewName::WelcomePopUp, "", 0},
    {UiViewOperation::CreateLevelTopPopUiView, "CreateLevelTopPopUiView", "ILevelTopPopUpUiView",
     UiViewForm::Callback, UiViewName::LevelTopPopUp, "UI", 110},
    {UiViewOperation::CreateSelectTableUiView, "CreateSelectTableUiView", "ISelectTableUiView",
     UiViewForm::Callback, UiViewName::SelectTable, "", 0},
    {UiViewOperation::CreateTableFaqUiView, "CreateTableFaqUiView", "ITableFaqUiView", UiViewForm::Callback,
     UiViewName::TableFaq, "", 0},
    {UiViewOperation::CreateJackpotFaqUiView, "CreateJackpotFaqUiView", "IJackpotFaqUiView",
     UiViewForm::Callback, UiViewName::JackpotFaq, "", 0},
    {UiViewOperation::CreateRewardCenterUiView, "CreateRewardCenterUiView", "IRewardCenterUiView",
     UiViewForm::Callback, UiViewName::RewardCenter, "", 0},
    {UiViewOperation::CreateFreeSpinUiView, "CreateFreeSpinUiView", "IFreeSpinUiView", UiViewForm::Callback,
     UiViewName::FreeSpin, "FreeSpin", 90},
    {UiViewOperation::CreateWelcomePopupUiView, "CreateWelcomePopupUiView", "IWelcomePopUpUiView",
     UiViewForm::Callback, UiViewName::WelcomePopUp, "Transition", 100},
    {UiViewOperation::CreateInLineLoadingUiView, "CreateInLineLoadingUiView", "IInLineLoadingView",
     UiViewForm::Callback, UiViewName::InLineLoading, "UI", 50},
    {UiViewOperation::CreateWelcomeBonusPopUiView, "CreateWelcomeBonusPopUiView", "IWelcomeBonusPopUpUiView",
     UiViewForm::Callback, UiViewName::WelcomeBonusPopUp, "UI", 50},
    {UiViewOperation::CreateDailyBonusUiView, "CreateDailyBonusUiView", "IDailyBonusUiView",
     UiViewForm::Callback, UiViewName::DailyBonus, "DailyBonus", 90},
    {UiViewOperation::CreateVariantTutorialUiView, "CreateVariantTutorialUiView", "IBasicTutorialUiView",
     UiViewForm::Task, UiViewName::VariantTutorial, "Tutorial", 0},
    {UiViewOperation::CreateVariantSmallWomanBubble, "CreateVariantSmallWomanBubble", "ISmallWomanUiView",
     UiViewForm::Task, UiViewName::VariantSmallWomanBubble, "Tutorial", 0},
    {UiViewOperation::CreateVariantBigWomanBubble, "CreateVariantBigWomanBubble", "IBigWomanBubbleUiView",
     UiViewForm::Task, UiViewName::VariantBigWomanBubble, "Transition", 20},
    {UiViewOperation::CreateVariantInPracticeGameOptionsUiView, "CreateVariantInPracticeGameOptionsUiView",
     "IInGameOptionsUiView", UiViewForm::Callback, UiViewName::VariantInPracticeGameOptions, "UI", 42},
    {UiViewOperation::CreateVariantPracticeGameUiView, "CreateVariantPracticeGameUiView",
     "IVariantPracticeGameUiView", UiViewForm::Task, UiViewName::VariantPracticeGame, "UI", 41},
    {UiViewOperation::CreateVariantPracticeGamePlayerView, "CreateVariantPracticeGamePlayerView",
     "IPlayerUiView", UiViewForm::Task, UiViewName::VariantPracticeGameInGameProfile, "Game", 0},
    {UiViewOperation::CreateVariantDiscardCardUiView, "CreateVariantDiscardCardUiView",
     "IVariantStandOrDiscardUiView", UiViewForm::Callback, UiViewName::VariantDiscardCard, "UI", 0},
    {UiViewOperation::CreateTipsTopPopupUiView, "CreateTipsTopPopupUiView", "ITipsPopupUiView",
     UiViewForm::Callback, UiViewName::TipsTopPopup, "Transition", 100},
    {UiViewOperation::CreateVariantPracticeGameCheckOrFoldUiView,
     "CreateVariantPracticeGameCheckOrFoldUiView", "IVariantPracticeGameCheckOrFoldUiView",
     UiViewForm::Callback, UiViewName::VariantPracticeGameCheckOrFold, "UI", 0},
    {UiViewOperation::CreateVariantPlayerView, "CreateVariantPlayerView", "IPlayerUiView", UiViewForm::Task,
     UiViewName::VariantInGameProfile, "Game", 0},
    {UiViewOperation::CreatePlayerViewForVariantBasicTutorial, "CreatePlayerViewForVariantBasicTutorial",
     "IPlayerUiView", UiViewForm::Task, UiViewName::VariantTutorialInGameProfile, "Game", 0},
    {UiViewOperation::CreateGiftUiView, "CreateGiftUiView", "IGiftUiView", UiViewForm::Callback,
     UiViewName::Gift, "UI", 17},
    {UiViewOperation::CreateDebugLoggerUiView, "CreateDebugLoggerUiView", "IDebugLoggerUiView",
     UiViewForm::Callback, UiViewName::DebugLogger, "Transition", 111},
    {UiViewOperation::CreateVariantCheckOrFoldUiView, "CreateVariantCheckOrFoldUiView",
     "IVariantCheckOrFoldUiView", UiViewForm::Callback, UiViewName::VariantCheckOrFold, "UI", 0},
    {UiViewOperation::CreateWelcomeChallengePopupUiView, "CreateWelcomeChallengePopupUiView",
     "IWelcomeChallengePopupUiView", UiViewForm::Callback, UiViewName::WelcomeChallengePopup, "", 0},
    {UiViewOperation::CreateHighLowUiView, "CreateHighLowUiView", "IHighLowUiView", UiViewForm::Callback,
     UiViewName::MiniGameHighLow, "Game", 0},
    {UiViewOperation::CreateChatUiView, "CreateChatUiView", "IChatUiView", UiViewForm::Callback,
     UiViewName::Chat, "UI", 18},
    {UiViewOperation::CreateInvitePopupUiView, "CreateInvitePopupUiView", "IInvitePopupUiView",
     UiViewForm::Callback, UiViewName::InvitePopup, "UI", 90},
}};

// Compares each row's operation with its index. If the rows of CreateLoginView (6) and
// CreateLobbyView (7) were swapped, the loop would find 7 at index 6 and return false.
constexpr bool InSlotOrder() {
  for (std::size_t i = 0; i < kPlacements.size(); ++i) {
    if (static_cast<std::size_t>(kPlacements[i].operation) != i) return false;
  }
  return true;
}
// Turns a misplaced row into a build error instead of a wrong view at run time. A forgotten row is
// caught too: the array would fill its last slot, 57, with zeros, and operation 0 does not match
// index 57. An operation added to the enum without raising kUiViewOperationCount is not seen here,
// so change the enum, the count and the table together.
static_assert(InSlotOrder(), "the placement table is indexed by operation");

// The table is built at compile time and can hold only layer names; the ids belong to the running
// engine, so they are looked up for each request.
int LayerId(std::string_view layer) { return platform::SortingLayers::Instance().NameToId(layer); }

}  // namespace

const std::array<UiViewPlacement, kUiViewOperationCount>& UiViewPlacements() { return kPlacements; }

// The static_assert above makes the index correct for the listed operations. A value outside the
// table, such as 58 cast to the enum, makes at() throw std::out_of_range rather than read past the
// end.
const UiViewPlacement& PlacementOf(UiViewOperation operation) {
  return kPlacements.at(static_cast<std::size_t>(operation));
}

// The newest factory takes over as Instance(), even while an older one is still alive.
UiViewFactory::UiViewFactory() { instance_ = this; }

// Clears the pointer only if it still names this object. With A built and then B, destroying A
// leaves B current; destroying B instead leaves no current factory, as A is not put back.
UiViewFactory::~UiViewFactory() {
  if (instance_ == this) instance_ = nullptr;
}

// Runs before anything is loaded, so a request in the wrong form creates no instance that would
// have to be released. Create just returns on false, while CreateAsync turns it into a faulted
// task.
bool UiViewFactory::CheckForm(UiViewOperation operation, UiViewForm form) {
  if (PlacementOf(operation).form == form) return true;
  // The finished message is passed as an argument, not as the format string, so that braces in it
  // are not taken for placeholders.
  core::Log<UiViewFactory>::Error("{0}", FormMismatch(operation));
  return false;
}

// Names the form the table gives the operation, not the one that was asked for. Calling Create
// with CreatePlayerView yields "[UiViewFactory]::CreatePlayerView is a task operation". CheckForm
// logs this text and CreateAsync puts the same text in its exception.
std::string UiViewFactory::FormMismatch(UiViewOperation operation) {
  const UiViewPlacement& placement = PlacementOf(operation);
  return fmt::format("[UiViewFactory]::{0} is a {1} operation", placement.operationName,
                     placement.form == UiViewForm::Task ? "task" : "callback");
}

// Shared by Reject for the log line and by CreateAsync for its InvalidCastException, so both
// report a failed cast in the same words.
std::string UiViewFactory::NotDeliverable(UiViewOperation operation, std::string_view typeName) {
  return fmt::format("[UiViewFactory]::{0}: the view is not a {1}", PlacementOf(operation).operationName,
                     typeName);
}

// Reached when a view was delivered but is not of the caller's type; Deliverable does not call it
// for a null view. The loader has already initialised the view by then, and the caller receives no
// pointer to it, so it must be released here or it would stay on its canvas with no owner.
void UiViewFactory::Reject(UiViewOperation operation, IUiView& view, std::string_view typeName) {
  core::Log<UiViewFactory>::Error("{0}", NotDeliverable(operation, typeName));
  view.Release();
}

// Asks the loader for a plain IUiView, because a virtual method cannot be a template; the cast to
// the caller's type happens in the callback that Create wraps around onCreated.
void MonoUiViewFactory::CreateUiView(UiViewOperation operation, std::function<void(IUiView*)> onCreated) {
  UiViewLoader* loader = UiViewLoader::Instance();
  // Without a loader the request ends here, and onCreated is never called.
  if (loader == nullptr) return;
  const UiViewPlacement& placement = PlacementOf(operation);
  // The two overloads choose the canvas: CreateLobbyView has no layer and takes the default one,
  // while CreateChatUiView goes to the canvas of "UI" at order 18.
  if (placement.sortingLayer.empty()) {
    loader->GetUiViewAsync<IUiView>(std::move(onCreated), placement.viewName);
  } else {
    loader->GetUiViewAsync<IUiView>(std::move(onCreated), placement.viewName, LayerId(placement.sortingLayer),
                                    placement.sortingOrder);
  }
}

// Reports failure through the returned task rather than by throwing, so CreateAsync can attach its
// continuation in either case.
platform::Task<IUiView*> MonoUiViewFactory::CreateUiViewAsync(UiViewOperation operation) {
  UiViewLoader* loader = UiViewLoader::Instance();
  // A caller that awaits the task must get an outcome, so a missing loader gives a faulted task
  // here, where the callback form merely returns.
  if (loader == nullptr) {
    return platform::Task<IUiView*>::FromException(
        std::make_exception_ptr(core::InvalidOperationException("[UiViewFactory]: no UiViewLoader")));
  }
  const UiViewPlacement& placement = PlacementOf(operation);
  // Passes the layer without testing for an empty name, which holds because each Task row in the
  // table has one.
  return loader->GetUiViewAsync<IUiView>(placement.viewName, LayerId(placement.sortingLayer),
                                         placement.sortingOrder);
}

}  // namespace kavrik::app::views
