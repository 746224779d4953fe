// Direct-pay purchase parameters read from the payments service's initialize-purchase answer: the
// payment vendors with their pricing, the player's saved cards and receipt e-mail, and the user
// hash. WebStoreCardInfo is also the card record of the saved-card deletion answer.
//
// Readers never throw: missing or mistyped members give their defaults, and elements of "vendors"
// or "saved_cards" that are not JSON objects are skipped. The records keep what they read and
// interpret nothing inside a vendor's maps.
//
// Plain values; not synchronized.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json_value.h"

namespace kavrik::payments {

class WebStoreCardInfo {
 public:
  // The three member names a card is read from and written to.
  struct WebStoreCardInfoKeySchema {
    std::string IdKey;
    std::string BrandKey;
    std::string CardNumber;
  };

  static const WebStoreCardInfoKeySchema JsKeySchema;
  // The form of every answer of the payments service.
  static const WebStoreCardInfoKeySchema ServerKeySchema;

  WebStoreCardInfo(std::string id, std::string brand, std::string cardNumber)
      : Id(std::move(id)), Brand(std::move(brand)), CardNumber(std::move(cardNumber)) {}

  std::string Id;
  std::string Brand;
  std::string CardNumber;

  static WebStoreCardInfo FromDictionary(const core::JsonObject& map,
                                         const WebStoreCardInfoKeySchema& schema);
  core::JsonObject ToDictionary(const WebStoreCardInfoKeySchema& schema) const;
  friend bool operator==(const WebStoreCardInfo&, const WebStoreCardInfo&) = default;
};

using CardList = std::shared_ptr<const std::vector<WebStoreCardInfo>>;

class StripeDisplayParameters {
 public:
  // A null card list fails a logged check; the record is built either way.
  StripeDisplayParameters(CardList savedCards, std::string email);

  const CardList& SavedCards() const { return savedCards_; }
  const std::string& Email() const { return email_; }
  const std::string& IconUrl() const { return iconUrl_; }

  // Reads "player_data" ("saved_cards", "receipt_email"); none only for a null answer.
  static std::optional<StripeDisplayParameters> FromDictionary(const core::JsonObject* answer);

 private:
  CardList savedCards_;
  std::string email_;
  std::string iconUrl_;
};

class Vendor {
 public:
  Vendor(std::string name, bool preferred, core::JsonObject metadata, core::JsonObject attributes,
         core::JsonObject productPricing)
      : Name(std::move(name)),
        Preferred(preferred),
        Metadata(std::move(metadata)),
        Attributes(std::move(attributes)),
        ProductPricing(std::move(productPricing)) {}

  std::string Name;
  bool Preferred = false;
  core::JsonObject Metadata;
  core::JsonObject Attributes;
  core::JsonObject ProductPricing;

  // "name", "preferred", "metadata", "attributes", "product_pricing", in this order.
  core::JsonObject ToDictionary() const;
};

class AdditionalPurchaseParams {
 public:
  AdditionalPurchaseParams(std::optional<std::string> userHash, const core::JsonObject& answer);

  std::optional<std::string> UserHash;
  std::vector<Vendor> Vendors;
  std::optional<StripeDisplayParameters> StripeDisplayParams;

  // Replaces Vendors with the vendor objects listed under "vendors", in order.
  void ParseVendors(const core::JsonObject& answer);
};

}  // namespace kavrik::payments
