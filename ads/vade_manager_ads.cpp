// VADEManager's per-type ad operations, ad tables and event forwarding, and the credit flow.
#include "ads/native/logger.h"
#include "ads/vade_manager.h"
#include "core/text/format.h"
#include "platform/engine/console.h"

namespace kavrik::ads {
namespace {

// Both helpers return void, which lets the void methods below log and leave in one statement, as
// in `return Error(...)`.
void Info(const std::string& line) { platform::Console::Instance().Log(line); }
void Error(const std::string& line) { platform::Console::Instance().LogError(line); }

// Subscribes a relay on an ad's event that raises the facade's event with the same sender and
// arguments, and returns the closure that undoes it. Both events are held by reference, so the
// relay has to be removed before the target goes away, and the closure has to run while the source
// still exists.
template <typename Sender, typename Args>
std::function<void()> Forward(platform::Event<Sender&, const Args&>& source,
                              platform::Event<Sender&, const Args&>& target) {
  const auto token =
      source.Subscribe([&target](Sender& sender, const Args& args) { target.Raise(sender, args); });
  return [&source, token] { source.Unsubscribe(token); };
}

// A table that has not been made yet counts as having no slots, so callers need no separate test
// for whether the engine has started. The lookup takes a string_view, which relies on the table's
// key comparison accepting one without building a std::string.
template <typename Table>
bool Has(const std::optional<Table>& table, std::string_view slot) {
  return table && table->find(slot) != table->end();
}

// Gives null both for a missing table and for an unknown slot. The result is a copy of the table's
// shared pointer, so an ad that a method is using stays alive even if a handler destroys its slot
// during the call.
template <typename Table>
auto Find(const std::optional<Table>& table, std::string_view slot) -> decltype(table->begin()->second.ad) {
  if (!table) return nullptr;
  const auto found = table->find(slot);
  return found == table->end() ? nullptr : found->second.ad;
}

// Takes the slot's ad out of the table, unhooks the facade and disposes it.
template <typename Table>
void Destroy(std::optional<Table>& table, std::string_view slot) {
  if (!table) return;
  const auto found = table->find(slot);
  if (found == table->end()) return;
  // The entry leaves the table before anything is called on the ad, so code reached from Dispose
  // already sees the slot as free. The local copy keeps the ad alive until the function ends.
  auto entry = std::move(found->second);
  table->erase(found);
  // Relays go first, so an event raised during Dispose no longer reaches the facade's listeners
  // through them.
  for (const auto& unsubscribe : entry.unsubscribers) unsubscribe();
  entry.ad->Dispose();
}

constexpr std::string_view kCreditMethod = "CreditAvailable";

}  // namespace

// Builds the slot's ad with `make` and keeps it with its forwarding handlers. Before the first
// valid start there is no table: nothing is built, and the refusal is logged.
template <typename Ad, typename Make>
bool VADEManager::Insert(std::optional<Table<Ad>>& table, const std::string& slot, Make&& make) {
  // The table is tested before `make` is called, so a refused request never constructs an ad.
  // Callers learn of the refusal from the false result, or from a null when they look the slot up
  // afterwards.
  if (!table) {
    Error(core::Format("VADE: method=Create msg=Ads engine not started, no ad made for slot {0}", slot));
    return false;
  }
  // Wiring needs the ad while the local pointer still holds it; moving the pointer into the slot
  // afterwards does not move the ad, so the event references kept by the closures stay valid.
  // Callers test Has first, because emplace leaves an existing entry in place and the new ad would
  // not be stored.
  std::shared_ptr<Ad> ad = make();
  auto unsubscribers = Wire(*ad);
  table->emplace(slot, Slot<Ad>{std::move(ad), std::move(unsubscribers)});
  return true;
}

// The tables are class-wide and outlive a facade; its forwarding handlers must not.
void VADEManager::UnhookTables() {
  // A generic lambda, since each table holds a different ad type. The ads stay in their tables
  // undisposed, and can still be found by slot.
  const auto unhook = [](auto& table) {
    if (!table) return;
    for (auto& [slot, entry] : *table) {
      for (const auto& unsubscribe : entry.unsubscribers) unsubscribe();
      // Emptying the list keeps a later Destroy or DisposeTables from running the same closures a
      // second time.
      entry.unsubscribers.clear();
    }
  };
  unhook(BannerAds);
  unhook(CustomContentLoaders);
  unhook(InterstitialAds);
  unhook(PrestitialAds);
  unhook(RewardedAds);
}

// Ends the ads themselves, where UnhookTables only cuts their links to the facade. Afterwards the
// tables are absent again, so Insert refuses new ads until the tables are set up anew.
void VADEManager::DisposeTables() {
  const auto dispose = [](auto& table) {
    if (!table) return;
    // The contents are moved out and the table reset before the first Dispose. Code that calls
    // back in meanwhile finds no table, so it can neither reach a half-disposed entry nor insert
    // into the map being walked.
    auto entries = std::move(*table);
    table.reset();
    for (auto& [slot, entry] : entries) {
      for (const auto& unsubscribe : entry.unsubscribers) unsubscribe();
      entry.ad->Dispose();
    }
  };
  dispose(BannerAds);
  dispose(CustomContentLoaders);
  dispose(InterstitialAds);
  dispose(PrestitialAds);
  dispose(RewardedAds);
}

// Insert picks the Wire overload by the ad's type. Each overload returns one closure per
// subscription it makes, and the slot stores them beside the ad; a subscription left out of the
// list could not be undone by Destroy, UnhookTables or DisposeTables.
std::vector<std::function<void()>> VADEManager::Wire(BannerAd& ad) {
  return {Forward(ad.AdDisplayed(), OnBannerAdDisplayed), Forward(ad.AdClicked(), OnBannerAdClicked),
          Forward(ad.AdFailedToDisplay(), OnBannerAdFailedToDisplay),
          Forward(ad.AdFailedMemoryThreshold(), OnBannerAdFailedMemoryThreshold)};
}

std::vector<std::function<void()>> VADEManager::Wire(CustomContentLoader& loader) {
  return {Forward(loader.ContentFailedToLoad(), OnCustomContentFailedToLoad),
          Forward(loader.ContentLoaded(), OnCustomContentLoaded),
          Forward(loader.FailedHandleClick(), OnCustomContentFailedHandleClick),
          Forward(loader.HandledClick(), OnCustomContentHandledClick)};
}

std::vector<std::function<void()>> VADEManager::Wire(InterstitialAd& ad) {
  return {Forward(ad.AdLoaded(), OnInterstitialAdLoaded),
          Forward(ad.AdDismissed(), OnInterstitialAdDismissed),
          Forward(ad.AdDisplayed(), OnInterstitialAdDisplayed),
          Forward(ad.AdFailedToDisplay(), OnInterstitialAdFailedToDisplay),
          Forward(ad.AdFailedToLoad(), OnInterstitialAdFailedToLoad),
          Forward(ad.AdSkipped(), OnInterstitialAdSkipped),
          Forward(ad.AdClicked(), OnInterstitialAdClicked),
          Forward(ad.AdFailedMemoryThreshold(), OnInterstitialAdFailedMemoryThreshold)};
}

std::vector<std::function<void()>> VADEManager::Wire(PrestitialAd& ad) {
  return {Forward(ad.AdLoaded(), OnPrestitialAdLoaded),
          Forward(ad.AdDismissed(), OnPrestitialAdDismissed),
          Forward(ad.AdDisplayed(), OnPrestitialAdDisplayed),
          Forward(ad.AdFailedToDisplay(), OnPrestitialAdFailedToDisplay),
          Forward(ad.AdFailedToLoad(), OnPrestitialAdFailedToLoad),
          Forward(ad.AdSkipped(), OnPrestitialAdSkipped),
          Forward(ad.AdClicked(), OnPrestitialAdClicked)};
}

std::vector<std::function<void()>> VADEManager::Wire(RewardedAd& ad) {
  auto& failedToDisplay = ad.AdFailedToDisplay();
  // This event is subscribed by hand instead of through Forward because it also writes a log line
  // before raising the facade's event. The handler captures `this`, so it too must be removed
  // before the facade goes, and its own unsubscribe closure therefore stands in the returned list
  // with the others.
  const auto logged = failedToDisplay.Subscribe([this](RewardedAd& sender, const RewardedAdEventArgs& args) {
    Info("VADE: VADEManagerRewardedAd - RewardedAdAdFailedToDisplay surfaceName: " +
         args.SurfaceName().value_or(""));
    OnRewardedAdFailedToDisplay.Raise(sender, args);
  });
  return {Forward(ad.AdLoaded(), OnRewardedAdLoaded),
          Forward(ad.AdDismissedWithResult(), OnRewardedAdDismissedWithResult),
          Forward(ad.AdDisplayed(), OnRewardedAdDisplayed),
          [&failedToDisplay, logged] { failedToDisplay.Unsubscribe(logged); },
          Forward(ad.AdFailedToLoad(), OnRewardedAdFailedToLoad),
          Forward(ad.AdClicked(), OnRewardedAdClicked),
          Forward(ad.AdFailedMemoryThreshold(), OnRewardedAdFailedMemoryThreshold)};
}

// Banners.
bool VADEManager::IsBannerAdExists(std::string_view slot) const { return Has(BannerAds, slot); }

// Asking again for an existing slot is logged as an error and leaves the first banner with its
// original size; the new width and height are ignored. The creation message appears only if Insert
// really stored an ad.
void VADEManager::CreateBannerAd(const std::string& slot, std::int32_t maxAdWidth, std::int32_t maxAdHeight) {
  if (Has(BannerAds, slot)) return Error(core::Format("Banner Ad for {0} already available", slot));
  if (Insert(BannerAds, slot, [&] { return BannerAd::Create(slot, maxAdWidth, maxAdHeight); })) {
    Info(core::Format("Banner Ad for {0} created", slot));
  }
}

std::shared_ptr<BannerAd> VADEManager::CreateBannerAdIfNotExists(const std::optional<std::string>& slot) {
  if (IsNullOrEmptyAdSlot(slot)) {
    Logger::LogWarning("Banner Ad: null or empty Ad Slot.");
    return nullptr;
  }
  // Has is asked first because CreateBannerAd reports an existing slot as an error, which would be
  // noise here. A banner made on this path gets the default maximum size.
  if (!Has(BannerAds, *slot)) CreateBannerAd(*slot);
  // Looking the slot up again also covers a refused creation: without a table this gives null,
  // which callers such as ShowBannerAd treat as nothing to do.
  return Find(BannerAds, *slot);
}

std::shared_ptr<BannerAd> VADEManager::GetBannerAd(const std::optional<std::string>& slot) const {
  if (IsNullOrEmptyAdSlot(slot)) {
    Logger::LogWarning("Banner Ad: null or empty Ad Slot.");
    return nullptr;
  }
  return Find(BannerAds, *slot);
}

void VADEManager::ShowBannerAd(const std::optional<std::string>& slot) {
  // A non-null ad proves that the slot passed the null and empty check, so `*slot` holds a value
  // in the log line. The message records that Show was called, not that a banner appeared.
  if (const auto ad = CreateBannerAdIfNotExists(slot)) {
    ad->Show();
    Info(core::Format("Banner Ad for {0} show called", *slot));
  }
}

// Hiding looks up and never creates, so an unknown slot is silently ignored, whereas ShowBannerAd
// makes the missing banner.
void VADEManager::HideBannerAd(std::string_view slot) {
  if (const auto ad = Find(BannerAds, slot)) ad->Hide();
}

void VADEManager::DestroyBannerAd(std::string_view slot) { Destroy(BannerAds, slot); }

// Positioning does not create a banner either; a slot without one is logged as an error and the
// coordinates are not kept for later.
void VADEManager::SetBannerPosition(std::string_view slot, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height) {
  const auto ad = Find(BannerAds, slot);
  if (!ad) return Error(core::Format("Banner Ad for {0} not available", slot));
  ad->SetPosition(x, y, width, height);
}

// A null rectangle leaves the banner where it is, without a log line. Otherwise the four values go
// to the overload above, which reports a missing banner.
void VADEManager::SetBannerPosition(std::string_view slot, const BannerRectangle* rectangle) {
  if (rectangle != nullptr)
    SetBannerPosition(slot, rectangle->X(), rectangle->Y(), rectangle->Width(), rectangle->Height());
}

// Custom content.
bool VADEManager::IsCustomContentExists(std::string_view slot) const {
  return Has(CustomContentLoaders, slot);
}

// An existing loader is kept without any message, so this can be called repeatedly for one slot.
void VADEManager::CreateCustomContentLoader(const std::optional<std::string>& slot) {
  if (IsNullOrEmptyAdSlot(slot)) return Logger::LogWarning("CustomContentLoader: null or empty Ad Slot.");
  if (!Has(CustomContentLoaders, *slot))
    Insert(CustomContentLoaders, *slot, [] { return CustomContentLoader::Create(); });
}

std::shared_ptr<CustomContentLoader> VADEManager::CreateCustomContentIfNotExists(
    const std::optional<std::string>& slot) {
  // The slot is checked here although CreateCustomContentLoader checks it too, because the lookup
  // at the end dereferences it. Returning early also avoids a second warning for the same bad
  // slot.
  if (IsNullOrEmptyAdSlot(slot)) {
    Logger::LogWarning("CustomContentLoader: null or empty Ad Slot.");
    return nullptr;
  }
  CreateCustomContentLoader(slot);
  return Find(CustomContentLoaders, *slot);
}

std::shared_ptr<CustomContentLoader> VADEManager::GetCustomContentLoader(std::string_view slot) const {
  return Find(CustomContentLoaders, slot);
}

// The loader is built without its slot, which serves only as the table key until this call passes
// it on. Each call loads again on the same loader.
void VADEManager::LoadCustomContentLoader(const std::optional<std::string>& slot) {
  if (const auto loader = CreateCustomContentIfNotExists(slot)) loader->loadCustomContent(slot);
}

void VADEManager::DestroyCustomContentLoader(std::string_view slot) { Destroy(CustomContentLoaders, slot); }

// Interstitials.
bool VADEManager::IsInterstitialAdExists(std::string_view slot) const { return Has(InterstitialAds, slot); }

void VADEManager::CreateInterstitialAd(const std::optional<std::string>& slot) {
  if (IsNullOrEmptyAdSlot(slot)) return Logger::LogWarning("CreateInterstitialAd: null or empty Ad Slot.");
  // The lambda captures the slot by reference, which holds because Insert runs it before returning
  // and does not keep it.
  if (!Has(InterstitialAds, *slot))
    Insert(InterstitialAds, *slot, [&] { return InterstitialAd::Create(slot); });
}

std::shared_ptr<InterstitialAd> VADEManager::CreateInterstitialAdIfNotExists(
    const std::optional<std::string>& slot) {
  if (IsNullOrEmptyAdSlot(slot)) {
    Logger::LogWarning("Interstitial Ad: null or empty Ad Slot.");
    return nullptr;
  }
  // No Has test is needed before this call, unlike for banners, since creating an existing
  // interstitial is a silent no-op. If the engine has not started, Insert logs the refusal and the
  // lookup gives null.
  CreateInterstitialAd(slot);
  return Find(InterstitialAds, *slot);
}

std::shared_ptr<InterstitialAd> VADEManager::GetInterstitialAd(std::string_view slot) const {
  return Find(InterstitialAds, slot);
}

void VADEManager::PrecacheInterstitialAd(const std::optional<std::string>& slot) {
  if (const auto ad = CreateInterstitialAdIfNotExists(slot)) {
    ad->Precache();
    Info(core::Format("Interstitial Ad for {0}  Precache called", *slot));
  }
}

// Showing does not require an earlier precache call: a missing ad is created on the spot and Show
// is called on it at once. The surface name is passed on as given, and only the log replaces an
// absent one with empty text.
void VADEManager::ShowInterstitialAd(const std::optional<std::string>& slot, const Text& surfaceName) {
  if (const auto ad = CreateInterstitialAdIfNotExists(slot)) {
    ad->Show(surfaceName);
    Info(core::Format("Interstitial Ad for {0} surfaceName: {1} show called", *slot,
                      surfaceName.value_or("")));
  }
}

void VADEManager::DestroyInterstitialAd(std::string_view slot) { Destroy(InterstitialAds, slot); }

// Existing and available are different answers: a slot whose ad has been created but does not
// report itself available passes IsInterstitialAdExists and gives false here. Asking creates
// nothing.
bool VADEManager::IsInterstitialAdAvailable(std::string_view slot) const {
  const auto ad = Find(InterstitialAds, slot);
  return ad && ad->Available();
}

// An unknown slot gives nullopt, so callers cannot tell it from an ad that has no image address.
Text VADEManager::GetInterstitialImageURL(std::string_view slot) const {
  const auto ad = Find(InterstitialAds, slot);
  return ad ? ad->OfferImageUrl() : std::nullopt;
}

// Prestitials.
bool VADEManager::IsPrestitialAdExists(std::string_view slot) const { return Has(PrestitialAds, slot); }

void VADEManager::CreatePrestitialAd(const std::optional<std::string>& slot) {
  if (IsNullOrEmptyAdSlot(slot)) return Logger::LogWarning("CreatePrestitialAd: null or empty Ad Slot.");
  if (!Has(PrestitialAds, *slot)) Insert(PrestitialAds, *slot, [&] { return PrestitialAd::Create(slot); });
}

std::shared_ptr<PrestitialAd> VADEManager::CreatePrestitialAdIfNotExists(
    const std::optional<std::string>& slot) {
  if (IsNullOrEmptyAdSlot(slot)) {
    Logger::LogWarning("Prestitial Ad: null or empty Ad Slot.");
    return nullptr;
  }
  CreatePrestitialAd(slot);
  return Find(PrestitialAds, *slot);
}

std::shared_ptr<PrestitialAd> VADEManager::GetPrestitialAd(std::string_view slot) const {
  return Find(PrestitialAds, slot);
}

// Follows the interstitial path, creating the ad on demand, and does nothing for a null or empty
// slot or before the engine has started.
void VADEManager::PrecachePrestitialAd(const std::optional<std::string>& slot) {
  if (const auto ad = CreatePrestitialAdIfNotExists(slot)) ad->Precache();
}

void VADEManager::ShowPrestitialAd(const std::optional<std::string>& slot) {
  if (const auto ad = CreatePrestitialAdIfNotExists(slot)) ad->Show();
}

void VADEManager::DestroyPrestitialAd(std::string_view slot) { Destroy(PrestitialAds, slot); }

bool VADEManager::IsPrestitialAdAvailable(std::string_view slot) const {
  const auto ad = Find(PrestitialAds, slot);
  return ad && ad->Available();
}

// Rewarded ads.
bool VADEManager::IsRewardedAdExists(std::string_view slot) const { return Has(RewardedAds, slot); }

// Takes a plain string and does not check it for emptiness; CreateRewardedAdIfNotExists makes that
// check before it calls here. An existing ad is kept as it is.
void VADEManager::CreateRewardedAd(const std::string& slot) {
  if (!Has(RewardedAds, slot)) Insert(RewardedAds, slot, [&] { return RewardedAd::Create(slot); });
}

std::shared_ptr<RewardedAd> VADEManager::CreateRewardedAdIfNotExists(const std::optional<std::string>& slot) {
  if (IsNullOrEmptyAdSlot(slot)) {
    Logger::LogWarning("VADE: method=CreateRewardedAdIfNotExists msg=Rewarded Ad: null or empty Ad Slot.");
    return nullptr;
  }
  CreateRewardedAd(*slot);
  return Find(RewardedAds, *slot);
}

std::shared_ptr<RewardedAd> VADEManager::GetRewardedAd(std::string_view slot) const {
  return Find(RewardedAds, slot);
}

void VADEManager::PrecacheRewardedAd(const std::optional<std::string>& slot) {
  if (const auto ad = CreateRewardedAdIfNotExists(slot)) {
    ad->Precache();
    Info(core::Format("VADE: method={0} msg=Rewarded Ad for {1} Precache called", "PrecacheRewardedAd",
                      *slot));
  }
}

// Works on the ad already kept for the slot if there is one, so an earlier PrecacheRewardedAd for
// the same slot acts on the very object shown here.
void VADEManager::ShowRewardedAd(const std::optional<std::string>& slot, const Text& surfaceName) {
  if (const auto ad = CreateRewardedAdIfNotExists(slot)) {
    ad->Show(surfaceName);
    Info(core::Format("VADE: method={0} msg=Rewarded Ad for {1} surfaceName: {2} show called",
                      "ShowRewardedAd", *slot, surfaceName.value_or("")));
  }
}

void VADEManager::DestroyRewardedAd(std::string_view slot) { Destroy(RewardedAds, slot); }

bool VADEManager::IsRewardedAdAvailable(std::string_view slot) const {
  const auto ad = Find(RewardedAds, slot);
  return ad && ad->Available();
}

Text VADEManager::GetRewardedAdImageURL(std::string_view slot) const {
  const auto ad = Find(RewardedAds, slot);
  return ad ? ad->OfferImageUrl() : std::nullopt;
}

// This and the four methods after it pass the game's prompt and surface notices to the slot's ad.
// They never create one, so a notice for an unknown or destroyed slot is dropped without a log
// line.
void VADEManager::DidPromptRewardedAd(std::string_view slot, const Text& surfaceName) {
  if (const auto ad = Find(RewardedAds, slot)) ad->DidPrompt(surfaceName);
}
void VADEManager::DidPromptAcceptRewardedAd(std::string_view slot, const Text& surfaceName) {
  if (const auto ad = Find(RewardedAds, slot)) ad->DidPromptAccept(surfaceName);
}
void VADEManager::DidSurfaceRewardedAd(std::string_view slot, const Text& surfaceName) {
  if (const auto ad = Find(RewardedAds, slot)) ad->DidSurface(surfaceName);
}
void VADEManager::DidSurfaceClickRewardedAd(std::string_view slot, const Text& surfaceName) {
  if (const auto ad = Find(RewardedAds, slot)) ad->DidSurfaceClick(surfaceName);
}
void VADEManager::DidNotOfferAdRewardedAd(std::string_view slot) {
  if (const auto ad = Find(RewardedAds, slot)) ad->DidNotOfferAd();
}

// Credit validation: only a validated reward is reported as a success; the four final error
// codes still count the credit as processed.
void VADEManager::OnCreditAvailable(const std::shared_ptr<Credit>& credit) {
  // The texts are copied up front because the callbacks may run after the credit has gone; they
  // hold it only weakly.
  const Text slotName = credit->SlotName;
  const Text surfaceName = credit->SurfaceName;
  const std::string impressionId = credit->ImpressionId.value_or("");
  // The answer may come after this facade is gone: the callbacks hold it weakly.
  const platform::ObjectRef<VADEManager> self(this);
  // Shared by both callbacks. It does nothing once the facade is gone or when nobody listens.
  // Listeners get the fixed validation error text, while the specific error code appears only in
  // the log.
  const auto reportFailure = [self, slotName, surfaceName, impressionId] {
    VADEManager* facade = self.Get();
    if (facade == nullptr || !facade->OnCreditValidationFailure.HasHandlers()) return;
    Info(core::Format("VADE: method={0} msg=Invoke OnCreditValidationFailure impressionId={1}", kCreditMethod,
                      impressionId));
    facade->OnCreditValidationFailure.Raise(
        CreditFailureEventArgs(slotName, surfaceName, std::string(), std::string(VALIDATION_ERROR_STRING)));
  };
  const std::weak_ptr<Credit> weakCredit = credit;
  credit->Validate(
      [self, weakCredit, slotName, surfaceName, impressionId,
       reportFailure](const std::optional<Reward>& reward) {
        // An answer without a reward arrives through the success callback but is reported as a
        // failure, and the credit is not marked as granted.
        if (!reward) {
          Info(core::Format("VADE: method={0} msg=ValidationSuccess impressionId={1} Reward is null",
                            kCreditMethod, impressionId));
          return reportFailure();
        }
        Info(core::Format(
            "VADE: method={0} msg=ValidationSuccess impressionId={1} rewardType={2} rewardValue={3} "
            "rewardValidity={4} surfaceName={5}",
            kCreditMethod, impressionId, reward->type.value_or(""), reward->value.value_or(""),
            reward->validity.value_or(""), surfaceName.value_or("")));
        // The credit is marked before the facade is looked at, so it counts as granted even if the
        // facade is gone or has no listeners. If the credit itself is gone, this step is skipped
        // and the success is still raised.
        if (const auto granted = weakCredit.lock()) granted->NotifyGranted();
        VADEManager* facade = self.Get();
        if (facade == nullptr || !facade->OnCreditValidationSuccess.HasHandlers()) return;
        Info(core::Format("VADE: method={0} msg=Invoke OnCreditValidationSuccess impressionId={1}",
                          kCreditMethod, impressionId));
        facade->OnCreditValidationSuccess.Raise(CreditSuccessEventArgs(
            slotName, surfaceName, reward->type, reward->value, reward->validity, reward->validitySignature));
      },
      [weakCredit, impressionId, reportFailure](const Text& errorCode, const Text&) {
        Info(core::Format("VADE: method={0} msg=ValidationFailure impressionId={1} errorCode={2}",
                          kCreditMethod, impressionId, errorCode.value_or("")));
        const std::string code = errorCode.value_or("");
        // With E_W2E_REWARD_CLAIMED, for example, NotifyGranted runs and the failure is still
        // reported below; a code outside these four goes straight to the report and leaves the
        // credit unmarked.
        if (code == Credit::E_W2E_EXCEEDED_LIMIT_FOR_TIME_PERIOD || code == Credit::E_W2E_INVALID_SIGNATURE ||
            code == Credit::E_W2E_EXPIRED_CLAIM || code == Credit::E_W2E_REWARD_CLAIMED) {
          if (const auto granted = weakCredit.lock()) granted->NotifyGranted();
        }
        reportFailure();
      });
}

}  // namespace kavrik::ads
