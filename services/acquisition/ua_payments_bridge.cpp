/*
 * Passes completed purchases from a container's purchaser to its tracker. Init registers a
 * decorator that subscribes a handler and adds a disposal step that takes the subscription back.
 * Both hold weak references and look their objects up when they run, so neither keeps the
 * container or the purchaser alive.
 */
#include "services/acquisition/ua_payments_bridge.h"

#include <algorithm>
#include <memory>

#include "core/logging/log.h"
#include "payments/in_app_purchaser_base.h"

namespace kavrik::services::acquisition {
namespace {

using core::logging::Log;

// Either case counts, so "xxX" matches too.
bool IsPlaceholderCurrency(const std::string& currency) {
  return currency.size() == 3 && std::all_of(currency.begin(), currency.end(), [](char c) {
           return std::toupper(static_cast<unsigned char>(c)) == 'X';
         });
}

}  // namespace

bool TrackCompletedPurchase(kit::acquisition::UATrackerBase& tracker,
                            const payments::PurchaseCompleteEventArgs& args) {
  const auto& info = args.PurchaseRequestInfo();
  // The null test below covers both a missing request info and an info without an item.
  const auto item = info.IsSet() ? info.Value().PurchasableItem() : nullptr;
  if (!item) {
    Log<VdkDependencyMetricsUserAcquisitionPaymentsIap>::Error(
        "The purchase cannot be tracked with UA: information about the purchased item is missing.");
    return false;
  }
  std::optional<std::string> currency = item->Currency;
  double revenue = item->PriceAmount;
  if (currency && IsPlaceholderCurrency(*currency)) {
    // Price and currency change together: an "XXX" item whose catalogue says 4.99 reports 4.99
    // USD, and one without catalogue data reports 0 USD.
    revenue = item->CatalogInfo ? item->CatalogInfo->UsdAmount : 0.0;
    currency = "USD";
  }
  const auto& googlePlay = args.GooglePlay();
  kit::acquisition::TransactionInfo transaction(
      args.TransactionId(), args.ReceiptData(),
      googlePlay.IsSet() ? std::optional<std::string>(googlePlay.Value().Signature) : std::nullopt);
  transaction.ProductId = args.ProductId();
  return tracker.TrackPurchase(currency, revenue, transaction);
}

void VdkDependencyMetricsUserAcquisitionPaymentsIap::Init(core::Vdk::Builder& builder) {
  builder.AddDecorator<payments::InAppPurchaserBase>(
      [](core::Vdk::Initializer& in, std::shared_ptr<payments::InAppPurchaserBase> purchaser) {
        // A null purchaser is handed on as it is, with nothing to subscribe to.
        if (!purchaser) return purchaser;
        std::weak_ptr<core::VdkInitializer> weakIn = in.weak_from_this();
        const auto token = purchaser->PurchaseCompleted().Subscribe(
            [weakIn](const payments::InAppPurchaserBase&, const payments::PurchaseCompleteEventArgs& args) {
              const auto owner = weakIn.lock();
              // Once the container is gone, or when it has no tracker, the purchase is not
              // reported.
              const auto tracker = owner ? owner->Get<kit::acquisition::UATrackerBase>() : nullptr;
              if (tracker) TrackCompletedPurchase(*tracker, args);
            });
        std::weak_ptr<payments::InAppPurchaserBase> weakPurchaser = purchaser;
        in.OnDispose<payments::InAppPurchaserBase>(
            [weakPurchaser, token](const std::shared_ptr<payments::InAppPurchaserBase>&) {
              if (const auto owner = weakPurchaser.lock()) owner->PurchaseCompleted().Unsubscribe(token);
            });
        return purchaser;
      });
}

}  // namespace kavrik::services::acquisition
