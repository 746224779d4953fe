// PrefsFileCodec: the preferences map as the MS-NRBF stream of "playerData.dot": the platform's
// generic dictionary of string to object (members "Version", "Comparer", "HashSize",
// "KeyValuePairs"; pairs with "key" and "value"), values as boxed Boolean, Int32, Int64, Single,
// strings, or class records of the game's model classes in the library kModelLibrary.
//
// Decode builds only what the file may soundly hold: the primitives above, strings, and records of
// classes registered in PrefsModelRegistry with matching fields. A record of a class of the game's
// library that is not registered (another version's model) is kept as stored, its fields in file
// order, when every field is such a scalar, so that Encode writes it back unchanged. An entry whose
// value is null or anything else (a registered class whose fields changed, another library's class,
// another primitive, an array) is left out and its key listed in `unreadableKeys`. A stream whose
// root is not such a dictionary fails with `error`. Pure functions; any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/prefs/prefs_model_registry.h"
#include "app/prefs/prefs_value.h"
#include "platform/nrbf/nrbf_value.h"

namespace kavrik::app::prefs {

using PrefsMap = std::map<std::string, PrefsValue>;

class PrefsFileCodec {
 public:
  static constexpr std::string_view kDictionaryClass =
      "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  static constexpr std::string_view kComparerClass =
      "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, Version=4.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  static constexpr std::string_view kPairClass =
      "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089],[System.Object, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";
  static constexpr std::string_view kModelLibrary =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  struct Decoded {
    PrefsMap map;
    std::vector<std::string> unreadableKeys;
    std::string error;  // set when the stream is no such dictionary
  };

  static platform::NrbfValue Encode(const PrefsMap& map);
  static Decoded Decode(const platform::NrbfDocument& document, const PrefsModelRegistry& registry);
};

}  // namespace kavrik::app::prefs
