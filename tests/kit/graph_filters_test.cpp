#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kit/graph/graph_filters.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::graph {
namespace {

const Pid kFive(std::int64_t{5});
const Pid kSix(std::int64_t{6});

class GraphFiltersTest : public testing::KitLogTest {};

TEST_F(GraphFiltersTest, QueryParametersComeInTheirFixedOrder) {
  GetLinksFilter filter;
  filter.SetSort(
      SortList{{SortType::Created, SortOrder::Descending}, {SortType::From, SortOrder::Ascending}});
  filter.SetTypes(std::vector<LinkType>{LinkType::Follow, LinkType::Likes});
  filter.SetDirection(Direction::Incoming);
  filter.SetViewedStatus(ViewedStatus::Unviewed);
  filter.SetTo(PidList{kFive, kSix});
  filter.SetLimit(FilterLimit(50));
  filter.SetAge(FilterRange(0, -1));
  std::string url = "links";
  bool first = true;
  GraphQuery(filter)
      .Age(filter.Age())
      .Limit(filter.Limit())
      .To(filter.To())
      .Viewed(filter.ViewedStatus())
      .Direction(filter.Direction())
      .LinkTypes(filter.Types())
      .Sort(filter.Sort())
      .Append(url, first, "my app");
  EXPECT_EQ(url,
            "links?age=0,-1&limit=50&to=my%20app,5&to=my%20app,6&viewed=0&to=me&type=follow&type=likes"
            "&sort=-created&sort=%2Bfrom");
  EXPECT_FALSE(first);
}

TEST_F(GraphFiltersTest, AdditionsAreEscapedAndFollowTheCallersFirstState) {
  GetBondsFilter filter;
  filter.SetNameAdditionNamespace("game ns");
  filter.SetNameAdditionAttributes(std::vector<std::string>{"title", "rank"});
  filter.SetIncludePresenceAddition(true);
  filter.SetViewedStatus(ViewedStatus::All);
  std::string url = "bonds?x=1";
  bool first = false;
  GraphQuery(filter).Viewed(filter.ViewedStatus()).Append(url, first, "a");
  EXPECT_EQ(url, "bonds?x=1&addition=name%2Cgame%20ns%2Ctitle%2Crank&addition=presence");

  filter.SetNameAdditionAttributes(std::vector<std::string>{});
  filter.SetIncludePresenceAddition(false);
  url = "bonds";
  first = true;
  GraphQuery(filter).Append(url, first, "a");
  EXPECT_EQ(url, "bonds");
}

TEST_F(GraphFiltersTest, RangesAndLimitsCheckTheirNumbers) {
  struct Case {
    const char* name;
    int start, end;
    const char* text;
    const char* failure;
  };
  const Case cases[] = {
      {"open ended", 3, -1, "3,-1", nullptr},
      {"ordered", 0, 10, "0,10", nullptr},
      {"equal", 5, 5, "0,0",
       "Filter range start values must be less than end values (with the exception of end=-1)."},
      {"negative start", -1, 4, "0,0", "Filter range start values must be greater than or equal to 0."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    EXPECT_EQ(FilterRange(c.start, c.end).ToString(), c.text);
    EXPECT_EQ(CountLogs("Precondition Failed!"), c.failure ? 1u : 0u);
    if (c.failure != nullptr) {
      EXPECT_EQ(CountLogs(c.failure), 1u);
    }
  }
  EXPECT_EQ(FilterLimit(-1).Limit(), -1);
  EXPECT_EQ(FilterLimit(-2).Limit(), 0);
}

TEST_F(GraphFiltersTest, Validity) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<FilterCommon>()> make;
    bool valid;
  };
  const Case cases[] = {
      {"empty links filter", [] { return std::make_unique<GetLinksFilter>(); }, true},
      {"attributes without namespace",
       [] {
         auto f = std::make_unique<GetLinksFilter>();
         f->SetNameAdditionAttributes(std::vector<std::string>{"title"});
         f->SetNameAdditionNamespace("");
         return f;
       },
       false},
      {"empty attributes without namespace",
       [] {
         auto f = std::make_unique<GetBondsFilter>();
         f->SetNameAdditionAttributes(std::vector<std::string>{});
         return f;
       },
       true},
      {"link deletion with types only",
       [] {
         auto f = std::make_unique<LinkDeletionFilter>();
         f->SetTypes(std::vector<LinkType>{LinkType::Follow});
         return f;
       },
       false},
      {"link deletion with types and viewed",
       [] {
         auto f = std::make_unique<LinkDeletionFilter>();
         f->SetTypes(std::vector<LinkType>{LinkType::Follow});
         f->SetViewed(ViewedStatus::Viewed);
         return f;
       },
       true},
      {"link deletion with viewed but no types",
       [] {
         auto f = std::make_unique<LinkDeletionFilter>();
         f->SetViewed(ViewedStatus::Viewed);
         return f;
       },
       false},
      {"link deletion with players",
       [] {
         auto f = std::make_unique<LinkDeletionFilter>();
         f->SetTo(PidList{kFive});
         return f;
       },
       true},
      {"bond deletion with empty players",
       [] {
         auto f = std::make_unique<BondDeletionFilter>();
         f->SetFrom(PidList{});
         return f;
       },
       false},
      {"invite deletion with age",
       [] {
         auto f = std::make_unique<OutgoingInviteDeletionFilter>();
         f->SetAge(FilterRange(0, 5));
         return f;
       },
       true},
      {"unblock with nothing", [] { return std::make_unique<UnblockPlayersFilter>(); }, false},
      {"unblock with age",
       [] {
         auto f = std::make_unique<UnblockPlayersFilter>();
         f->SetAge(FilterRange(0, -1));
         return f;
       },
       true},
      {"mark links viewed without players", [] { return std::make_unique<MarkLinksAsViewedFilter>(); },
       false},
      {"mark bonds viewed with players",
       [] {
         auto f = std::make_unique<MarkBondsAsViewedFilter>();
         f->SetFrom(PidList{kSix});
         return f;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.make()->IsValid(), c.valid);
  }
}

}  // namespace
}  // namespace kavrik::kit::graph
