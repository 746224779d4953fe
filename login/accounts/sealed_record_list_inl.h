// Template bodies of SealedRecordList; included by sealed_record_list.h only.
#pragma once

#include <exception>

#include "core/json/json_fragment.h"
#include "core/json/json_reader.h"
#include "core/logging/log.h"

namespace kavrik::login {

template <typename Record>
std::vector<Record> SealedRecordList<Record>::ParseArray(std::string_view text) {
  std::vector<Record> records;
  if (text.empty()) return records;
  try {
    core::JsonReader reader(text);
    if (reader.Peek() != core::JsonToken::ArrayBegin) return records;
    reader.ReadArrayStart();
    if (!reader.ReadArrayInitial()) return records;
    do {
      if (auto record = Record::Parse(reader)) {
        records.push_back(std::move(*record));
      } else {
        core::Log<SealedRecordListLog>::Warn("Skipping a stored element that is not a record");
      }
    } while (reader.ReadArrayNext());
  } catch (const std::exception&) {
    // The parser's message quotes the text around the fault, which may be a secret.
    core::Log<SealedRecordListLog>::Warn("Stored records are malformed and read as none");
    records.clear();
  }
  return records;
}

template <typename Record>
std::string SealedRecordList<Record>::ToArray(const std::vector<Record>& records) {
  core::JsonFragment json;
  json.ArrayBegin(static_cast<int>(records.size()));
  for (const auto& record : records) json.Write(record.ToJson());
  json.ArrayEnd();
  return json.ToString();
}

}  // namespace kavrik::login
