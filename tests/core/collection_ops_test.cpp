#include <gtest/gtest.h>

#include <forward_list>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/util/collections_util.h"
#include "core/util/key_value_list.h"
#include "core/util/property_updated_notifier.h"

namespace kavrik::core {
namespace {

using C = CollectionsUtil;

void ExpectArgumentNull(const std::function<void()>& call, const std::string& paramName) {
  try {
    call();
    ADD_FAILURE() << "expected ArgumentNullException(" << paramName << ")";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), paramName);
  }
}

TEST(CollectionOpsTest, SequenceEqualComparesInOrder) {
  const std::vector<int> a{1, 2, 3};
  EXPECT_TRUE(C::SequenceEqual(a, std::list<int>{1, 2, 3}));
  EXPECT_FALSE(C::SequenceEqual(a, std::vector<int>{1, 2}));
  EXPECT_FALSE(C::SequenceEqual(std::vector<int>{1, 2}, a));
  EXPECT_FALSE(C::SequenceEqual(a, std::vector<int>{1, 3, 2}));
  EXPECT_TRUE(C::SequenceEqual(std::vector<int>{}, std::forward_list<int>{}));
  EXPECT_TRUE(C::SequenceEqual(a, std::vector<int>{-1, -2, -3}, [](int x, int y) { return x == -y; }));
  EXPECT_TRUE(C::SequenceEqual(&a, &a));
  ExpectArgumentNull([&] { C::SequenceEqual(&a, static_cast<const std::vector<int>*>(nullptr)); }, "source");
}

TEST(CollectionOpsTest, EmptinessAndCounts) {
  const std::forward_list<int> unsized{4, 5, 6};
  const JsonObject map{{"a", 1}};
  EXPECT_TRUE(C::IsEmpty(std::string()));
  EXPECT_TRUE(C::IsEmpty(""));
  EXPECT_FALSE(C::IsEmpty("x"));
  EXPECT_TRUE(C::IsEmpty(JsonObject()));
  EXPECT_FALSE(C::IsEmpty(map));
  EXPECT_TRUE(C::IsEmpty(std::forward_list<int>{}));
  EXPECT_FALSE(C::IsEmpty(&unsized));
  EXPECT_EQ(C::CountElements(unsized), 3u);
  EXPECT_EQ(C::CountElements(map), 1u);
  ExpectArgumentNull([] { C::IsEmpty(static_cast<const char*>(nullptr)); }, "source");
  ExpectArgumentNull([] { C::IsEmpty(static_cast<const JsonValue::List*>(nullptr)); }, "source");
  ExpectArgumentNull([] { C::CountElements(static_cast<const std::vector<int>*>(nullptr)); }, "source");
}

TEST(CollectionOpsTest, GetRangeAndToArray) {
  const std::list<std::string> source{"a", "b", "c", "d"};
  EXPECT_EQ(C::GetRange(source, 1, 2), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(C::GetRange(source, 4, 0), std::vector<std::string>{});
  EXPECT_EQ(C::GetRange(source, 0, 4).size(), 4u);
  struct Case {
    std::size_t index;
    std::size_t count;
  };
  for (const Case c : {Case{5, 0}, Case{3, 2}, Case{1, static_cast<std::size_t>(-1)}}) {
    SCOPED_TRACE(std::to_string(c.index) + "+" + std::to_string(c.count));
    try {
      C::GetRange(source, c.index, c.count);
      ADD_FAILURE() << "expected ArgumentException";
    } catch (const ArgumentException& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("Offset and length were out of bounds")) << e.what();
    }
  }
  EXPECT_EQ(C::ToArrayNoLinq(std::forward_list<int>{3, 1, 2}), (std::vector<int>{3, 1, 2}));
  ExpectArgumentNull([] { C::ToArrayNoLinq(static_cast<const std::list<int>*>(nullptr)); }, "source");
  ExpectArgumentNull([] { C::GetRange(static_cast<const std::list<int>*>(nullptr), 0, 0); }, "source");
}

TEST(CollectionOpsTest, MinNoLinqKeepsTheEarliestOfEqualMinima) {
  struct Item {
    int rank;
    std::string name;
  };
  const std::vector<Item> items{{3, "c"}, {1, "first one"}, {2, "b"}, {1, "second one"}};
  const auto byRank = [](const Item& a, const Item& b) { return a.rank - b.rank; };
  const auto min = C::MinNoLinq(items, byRank);
  ASSERT_TRUE(min.has_value());
  EXPECT_EQ(min->name, "first one");
  EXPECT_FALSE(C::MinNoLinq(std::vector<Item>{}, byRank).has_value());
  ExpectArgumentNull([&] { C::MinNoLinq(items, nullptr); }, "comparison");
  ExpectArgumentNull([&] { C::MinNoLinq(static_cast<const std::vector<Item>*>(nullptr), byRank); }, "source");
}

TEST(CollectionOpsTest, YieldAndReadOnlyViews) {
  const auto one = C::Yield(std::string("only"));
  EXPECT_EQ(C::ToArrayNoLinq(one), std::vector<std::string>{"only"});

  std::map<std::string, int> scores{{"ann", 1}};
  const auto view = C::AsReadOnly(scores);
  scores["bob"] = 2;  // the view sees later changes
  EXPECT_EQ(view.size(), 2u);
  EXPECT_EQ(view["bob"], 2);
  EXPECT_FALSE(view.ContainsKey("cid"));
  EXPECT_THROW(view["cid"], KeyNotFoundException);

  const JsonObject json{{"a", 1}};
  const auto jsonView = C::AsReadOnly(&json);
  ASSERT_NE(jsonView.TryGetValue("a"), nullptr);
  EXPECT_EQ(*jsonView.TryGetValue("a"), JsonValue(1));
  EXPECT_EQ(jsonView.TryGetValue("b"), nullptr);
  ExpectArgumentNull([] { C::AsReadOnly(static_cast<const JsonObject*>(nullptr)); }, "source");
}

TEST(KeyValueListTest, KeepsOrderAndDuplicates) {
  KeyValueList<std::string, int> list;
  list.Add("b", 1);
  list.Add("a", 2);
  list.Add("b", 3);
  EXPECT_EQ(list, (KeyValueList<std::string, int>{{"b", 1}, {"a", 2}, {"b", 3}}));
}

enum class Setting { Volume, Name };

class Settings : public PropertyUpdatedNotifier<Setting> {
 public:
  bool SetVolume(int volume) { return TryNotifyPropertyUpdated(volume_, volume, Setting::Volume); }
  void Touch(Setting setting) { NotifyPropertyUpdated(setting); }
  int Volume() const { return volume_; }

 private:
  int volume_ = 5;
};

TEST(PropertyUpdatedNotifierTest, NotifiesOnlyRealChanges) {
  Settings settings;
  std::vector<Setting> seen;
  const void* sender = nullptr;
  settings.PropertyUpdated().Subscribe(
      [&](const PropertyUpdatedNotifier<Setting>& from, const PropertyUpdatedEventArgs<Setting>& args) {
        sender = &from;
        seen.push_back(args.Property());
      });
  EXPECT_FALSE(settings.SetVolume(5));
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(settings.SetVolume(7));
  EXPECT_EQ(settings.Volume(), 7);
  settings.Touch(Setting::Name);
  EXPECT_EQ(seen, (std::vector<Setting>{Setting::Volume, Setting::Name}));
  EXPECT_EQ(sender, static_cast<const PropertyUpdatedNotifier<Setting>*>(&settings));

  Settings copy = settings;  // a copy starts without subscribers
  EXPECT_TRUE(copy.SetVolume(9));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(copy.PropertyUpdated().HandlerCount(), 0u);
}

}  // namespace
}  // namespace kavrik::core
