/*
 * Builds, checks, prints and hashes a store listing, and converts it to and from a map whose key
 * names come from a schema. Reading a map goes through the six-argument constructor, so the
 * currency fallback applies there too. The checks look only at whether a text is present, and
 * nothing here rejects an incomplete listing: the caller has to ask.
 */
#include "payments/stores/store_product.h"

#include <functional>
#include <utility>

#include "core/logging/log.h"
#include "core/text/format.h"

namespace kavrik::payments {
namespace {

// An absent text hashes to 0; a present one keeps the low 32 bits of its std::hash.
std::uint32_t TextHash(const Text& text) {
  return text ? static_cast<std::uint32_t>(std::hash<std::string>()(*text)) : 0u;
}

}  // namespace

// The keys go by position and all are strings, so a swapped pair compiles and silently exchanges
// two fields in the map.
const StoreProductKeySchema StoreProduct::DefaultKeySchema{"productId",    "name",     "description",
                                                           "displayPrice", "currency", "priceAmount"};

// Null and empty currency both become "XXX", which is why the checks below leave currency out. The
// emptiness test is evaluated before the move in the same expression.
StoreProduct::StoreProduct(Text productId, Text name, Text description, Text displayPrice, Text currency,
                           double priceAmount)
    : ProductId(std::move(productId)),
      Name(std::move(name)),
      Description(std::move(description)),
      DisplayPrice(std::move(displayPrice)),
      Currency(currency && !currency->empty() ? std::move(currency) : Text("XXX")),
      PriceAmount(priceAmount) {}

bool StoreProduct::IsValid() const {
  return ProductId.has_value() && Name.has_value() && Description.has_value() && DisplayPrice.has_value();
}

// Tests the fields itself instead of calling IsValid, so a rule added by a derived IsValid does
// not show here; with nothing missing the message is empty.
core::ErrorInfo<> StoreProduct::ValidationErrorInfo() const {
  std::string message;
  if (!ProductId) message += "Product Id was null.\n";
  if (!Name) message += "Name was null.\n";
  if (!Description) message += "Description was null.\n";
  if (!DisplayPrice) message += "DisplayPrice was null.\n";
  return core::ErrorInfo<>(core::AnyValue(), std::move(message));
}

std::string StoreProduct::GetErrorReasonString() const {
  std::string reason;
  if (!ProductId) reason += "ProductId is invalid. ";
  if (!Name) reason += "Name is invalid. ";
  if (!Description) reason += "Description is invalid. ";
  if (!DisplayPrice) reason += "DisplayPrice is invalid.";
  return reason;
}

core::JsonObject StoreProduct::ToDictionary(const StoreProductKeySchema& schema) const {
  return core::JsonObject{
      {schema.ProductIdKey, TextValue(ProductId)},     {schema.NameKey, TextValue(Name)},
      {schema.DescriptionKey, TextValue(Description)}, {schema.DisplayPriceKey, TextValue(DisplayPrice)},
      {schema.CurrencyKey, TextValue(Currency)},       {schema.PriceAmountKey, PriceAmount}};
}

StoreProduct StoreProduct::FromDictionary(const core::JsonObject& map, const StoreProductKeySchema& schema) {
  return StoreProduct(ReadText(map, schema.ProductIdKey), ReadText(map, schema.NameKey),
                      ReadText(map, schema.DescriptionKey), ReadText(map, schema.DisplayPriceKey),
                      ReadText(map, schema.CurrencyKey),
                      ReadDecimal(map, schema.PriceAmountKey, core::Log<StoreProduct>::Instance()));
}

// Takes one whole field hash per step, not one byte, with unsigned wraparound. Hash no field that
// operator== ignores, or equal listings could hash apart.
std::uint32_t StoreProduct::GetHashCode() const {
  constexpr std::uint32_t kOffsetBasis = 2166136261u;
  constexpr std::uint32_t kPrime = 16777619u;
  const std::uint32_t fields[] = {
      TextHash(ProductId),   TextHash(Name),
      TextHash(Description), TextHash(DisplayPrice),
      TextHash(Currency),    static_cast<std::uint32_t>(std::hash<double>()(PriceAmount))};
  std::uint32_t hash = kOffsetBasis;
  for (const std::uint32_t field : fields) hash = (hash * kPrime) ^ field;
  return hash;
}

std::string StoreProduct::ToString() const {
  return core::Format(
      "[ ProductId={0}, Name={1}, Description={2}, DisplayPrice={3}, Currency={4}, PriceAmount={5} ]",
      ProductId, Name, Description, DisplayPrice, Currency, PriceAmount);
}

}  // namespace kavrik::payments
