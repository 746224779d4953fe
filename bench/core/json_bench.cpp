// Json::Deserialize and Json::Serialize against nlohmann::json and RapidJSON (both only here, as
// yardsticks) on three documents: a 2 KB REST reply, a 200 KB catalogue and a deep list of
// numbers. Throughput is the document's size over the time of one parse or one write.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <nlohmann/json.hpp>

#include <string>

#include "core/json/json.h"

namespace {

using kavrik::core::Json;
using kavrik::core::JsonValue;

std::string RestReply() {
  std::string items;
  for (int i = 0; i < 17; ++i) {
    if (i > 0) items += ',';
    items += R"({"id":)" + std::to_string(1000 + i) + R"(,"name":"Table \u00e9 )" + std::to_string(i) +
             R"(","stakes":[)" + std::to_string(10 * i) + "," + std::to_string(20 * i) +
             R"(.5],"seats":4,"open":true,"owner":null})";
  }
  return R"({"status":"ok","code":0,"serverTime":1714550400123,"player":{"id":"p-77f3c2","name":"Ana",)"
         R"("chips":1250000,"gems":37,"level":42,"xp":0.625,"vip":true,"avatar":"https://cdn.example.com/a/77.png",)"
         R"("flags":["tutorialDone","dailyBonus"],"club":null},"tables":[)" +
         items + R"(],"message":"Welcome back!\nGood luck \ud83c\udccf"})";
}

// Adds whole items until the text reaches 204,800 bytes, so the result overshoots by less than one
// item plus the closing brackets. Item 51, for example, has price 1.99, chips 52000 and percent
// 21.
std::string Catalogue() {
  std::string text = R"({"version":17,"currency":"USD","items":[)";
  for (int i = 0; text.size() < 200 * 1024; ++i) {
    if (i > 0) text += ',';
    text += R"({"id":)" + std::to_string(i) + R"(,"sku":"com.kavrik.chips.pack)" + std::to_string(i) +
            R"(","title":"Chip pack )" + std::to_string(i) + R"(","price":)" + std::to_string(i % 50) +
            R"(.99,"chips":)" + std::to_string(1000 * (i + 1)) + R"(,"bonus":{"percent":)" +
            std::to_string(i % 30) +
            R"(,"multiplier":1.5},"tags":["sale","hot","limited"],"enabled":true,)"
            R"("description":"A pack of chips with a \"bonus\" for loyal players.\tEnjoy!"})";
  }
  return text + "]}";
}

// Nests 256 arrays, each holding 24 numbers before the next one opens. Every third number is a
// fraction: level 2 begins 2000.25, 2001, 2002, 2003.25.
std::string DeepNumbers() {
  constexpr int kDepth = 256;
  std::string text;
  for (int level = 0; level < kDepth; ++level) {
    text += '[';
    for (int i = 0; i < 24; ++i) text += std::to_string(level * 1000 + i) + (i % 3 == 0 ? ".25," : ",");
  }
  // Each number is written with a trailing comma, so the innermost array needs this last element;
  // ",]" would be invalid JSON.
  text += '0';
  for (int level = 0; level < kDepth; ++level) text += ']';
  return text;
}

// The documents are built once, on the first call. Each benchmark calls this before its loop,
// which keeps construction out of the timing. `which` is not range-checked: it must be 0 to 2, in
// the same order as kNames.
const std::string& Document(int which) {
  static const std::string documents[] = {RestReply(), Catalogue(), DeepNumbers()};
  return documents[which];
}

// Must run after the loop, when the iteration count is final. Writers are also credited with the
// source document's size, not that of their own output, so all libraries are compared on the same
// byte count.
void SetLabel(benchmark::State& state) {
  static const char* const kNames[] = {"rest_2KB", "catalogue_200KB", "deep_numbers"};
  state.SetLabel(std::string(kNames[state.range(0)]) + " " + std::to_string(Document(state.range(0)).size()) +
                 "B");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Document(state.range(0)).size()));
}

void BM_JsonDeserialize_Kavrik(benchmark::State& state) {
  const std::string& text = Document(state.range(0));
  // The returned tree is a temporary destroyed within the iteration, so the time includes freeing
  // it.
  for (auto _ : state) benchmark::DoNotOptimize(Json::Deserialize(text));
  SetLabel(state);
}

void BM_JsonDeserialize_Nlohmann(benchmark::State& state) {
  const std::string& text = Document(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  SetLabel(state);
}

void BM_JsonDeserialize_RapidJson(benchmark::State& state) {
  const std::string& text = Document(state.range(0));
  for (auto _ : state) {
    // A new document per iteration times allocation and release too, as in the other two parsers.
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document.HasParseError());
  }
  SetLabel(state);
}

void BM_JsonSerialize_Kavrik(benchmark::State& state) {
  // Parsed outside the loop, so only writing is timed.
  const JsonValue tree = Json::Deserialize(Document(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Json::Serialize(tree));
  SetLabel(state);
}

void BM_JsonSerialize_Nlohmann(benchmark::State& state) {
  const nlohmann::json tree = nlohmann::json::parse(Document(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tree.dump());
  SetLabel(state);
}

void BM_JsonSerialize_RapidJson(benchmark::State& state) {
  rapidjson::Document document;
  document.Parse(Document(state.range(0)).c_str());
  for (auto _ : state) {
    // A StringBuffer appends, so reusing it without clearing would pile each output onto the last.
    // A new one also counts buffer growth.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    benchmark::DoNotOptimize(buffer.GetString());
  }
  SetLabel(state);
}

// Both bounds are inclusive: arguments 0, 1 and 2 select the three documents.
BENCHMARK(BM_JsonDeserialize_Kavrik)->DenseRange(0, 2);
BENCHMARK(BM_JsonDeserialize_Nlohmann)->DenseRange(0, 2);
BENCHMARK(BM_JsonDeserialize_RapidJson)->DenseRange(0, 2);
BENCHMARK(BM_JsonSerialize_Kavrik)->DenseRange(0, 2);
BENCHMARK(BM_JsonSerialize_Nlohmann)->DenseRange(0, 2);
BENCHMARK(BM_JsonSerialize_RapidJson)->DenseRange(0, 2);

}  // namespace
