// Every Log* operation of the track service, driven with fixed arguments through the JSON service
// and the batched service to the loopback collector: the request bodies, the answers and the
// bad-argument lines must match track_operations.golden byte for byte. The file is the wire
// contract of the tracking backend; set KAVRIK_RECORD_TRACK_GOLDEN=1 to write it again after a
// deliberate change of the contract.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/util/environment.h"
#include "tests/kit/track_test_support.h"

namespace kavrik::kit::track {
namespace {

using testing::BatchedTrackTest;
using testing::Reply;

// The argument values of one run: `bad` breaks what each operation checks (empty texts, id lists
// of different lengths, too many detail values, too long an education, no encrypt fields).
struct Args {
  // False by default, so Args{} is the good run and Args{true} the broken one. The helpers read it
  // on each call, which lets one operation lambda serve both runs.
  bool bad = false;
  // In a broken run the text is present but empty, not nullopt. The two are different inputs, so
  // the recorded answers cover the empty case only.
  OptString S(const char* text) const { return bad ? OptString("") : OptString(text); }
  // Holds a value in both runs. The operations pass the seconds 1 to 45, each used once, so a time
  // that ends up in the wrong field or the wrong call changes the recorded bytes.
  OptTime T(int second) const { return core::MakeDateTime(2025, 6, 1, 12, 0, second); }
  // Five different one-letter texts, so two swapped taxonomy fields would show in the output.
  // `bad` leaves them alone.
  TaxonomyPtr Tax() const { return std::make_shared<Taxonomy>("k", "p", "c", "f", "g"); }
  // Stays at two ids in both runs. Pids() has two as well when good and one when bad, and that is
  // how an operation taking both lists gets lengths of 2 and 1.
  VidList Vids() const { return std::vector<Vid>{Vid(std::int64_t{21}), Vid(std::int64_t{22})}; }
  PidList Pids() const {
    if (bad) return std::vector<Pid>{Pid(std::int64_t{31})};
    return std::vector<Pid>{Pid(std::int64_t{31}), Pid(std::int64_t{32})};
  }
  // Ids handed to V and P run from 41 to 57 across the operations without repeating, so an id
  // found in the golden file points to one argument of one call. `bad` has no effect on them.
  OptVid V(std::int64_t id) const { return Vid(id); }
  OptPid P(std::int64_t id) const { return Pid(id); }
  OptSnuid U() const { return Snuid(std::string("fb-9")); }
  // The good list has a nullopt between two texts, so the golden file also fixes how a gap in the
  // middle is written. Its three entries match the three of Numbers(); the broken list has nine
  // against the same three.
  StringList DetailTexts() const {
    if (bad) return std::vector<OptString>(9, OptString("x"));
    return std::vector<OptString>{OptString("a"), std::nullopt, OptString("c")};
  }
  IntList Numbers() const { return std::vector<std::int32_t>{1, 2, 3}; }
  // Broken means an empty list that is present, not a null one.
  StringList EncryptFields() const {
    if (bad) return std::vector<OptString>{};
    return std::vector<OptString>{OptString("value"), OptString("genus")};
  }
  // The broken value is 46 characters long. Unlike the texts from S it is not empty, so it
  // exercises a length check and not the check for missing text.
  OptString Education() const { return bad ? OptString(std::string(46, 'e')) : OptString("college"); }
};

// A factory whose every call is refused (invalid), so that the batched service logs the bad-call
// line with the arguments it was given.
class RefusingFactory final : public JsonTrackCallFactory {
 public:
  // This and the overrides below ignore their arguments and return Refused(). Each creation method
  // needs its own override, overloads included: one left out would keep the inherited behaviour,
  // and its operation would no longer be sure to reach the refusal path.
  TrackCallPtr CreateCountTrack(const OptString&, OptLong, const TaxonomyPtr&, const OptString&, OptBool,
                                OptDouble, OptTime, const OptString&) override {
    return Refused();
  }
  TrackCallPtr CreateCountDetailTrack(const StringList&, const IntList&, OptBool, OptDouble,
                                      OptTime) override {
    return Refused();
  }
  TrackCallPtr CreatePerfTrack(PerfMetric, OptInt, const TaxonomyPtr&, OptBool, OptDouble, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateLanguageTrack(const OptString&, OptInt, OptInt, const TaxonomyPtr&, OptBool,
                                   OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateNumFriendsTrack(NumFriendsMetric, std::int32_t, const OptString&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateAppFriendTrack(AppFriendAction, const TaxonomyPtr&, const VidList&, OptInt, OptTime,
                                    const PidList&) override {
    return Refused();
  }
  TrackCallPtr CreateDemographicTrack(std::int32_t, const OptString&, const OptString&, const OptString&,
                                      Gender, const OptString&, const OptString&, const OptString&, OptInt,
                                      OptInt, OptTime, const OptString&, const OptString&, const OptString&,
                                      const OptString&, const OptString&, const OptString&, const OptString&,
                                      const OptString&, OptBool, const OptString&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateAuthTrack(const OptString&, OptTime, const OptString&, OptBool, const OptSnuid&, OptSnid,
                               const OptVid&, const OptString&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateAssociateTrack(const OptString&, const OptString&, const TaxonomyPtr&, OptLong, OptLong,
                                    const OptString&, OptTime, OptSnid, const OptVid&) override {
    return Refused();
  }
  TrackCallPtr CreateEncryptAssociateTrack(const StringList&, const OptString&, const OptString&,
                                           const TaxonomyPtr&, OptLong, const OptString&, OptTime, OptSnid,
                                           const OptVid&) override {
    return Refused();
  }
  TrackCallPtr CreateVisitTrack(OptBool, const TaxonomyPtr&, const OptString&, const OptVid&, OptSnid,
                                OptTime, OptInt, OptTime) override {
    return Refused();
  }
  // Differs from the overload above only by the trailing OptPid. C++ treats the two as separate
  // virtual functions, so overriding one does not cover the other.
  TrackCallPtr CreateVisitTrack(OptBool, const TaxonomyPtr&, const OptString&, const OptVid&, OptSnid,
                                OptTime, OptInt, OptTime, const OptPid&) override {
    return Refused();
  }
  TrackCallPtr CreateVisitSendKeyTrack(const OptString&, OptBool, const OptString&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateSessionTrack(core::DateTime, core::DateTime, OptTime, const TaxonomyPtr&,
                                  const OptString&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateInstallTrack(const OptString&, const OptString&, const TaxonomyPtr&, OptInt) override {
    return Refused();
  }
  TrackCallPtr CreateInstallTrack(const OptString&, const OptString&, const TaxonomyPtr&, OptInt, OptTime,
                                  const OptPid&) override {
    return Refused();
  }
  TrackCallPtr CreateInstallSendKeyTrack(const OptString&, OptInt, OptTime) override { return Refused(); }
  TrackCallPtr CreatePreInstallTrack(const TaxonomyPtr&, OptTime) override { return Refused(); }
  TrackCallPtr CreatePreInstallTrack(const TaxonomyPtr&, OptTime, const OptPid&) override {
    return Refused();
  }
  TrackCallPtr CreatePreinstallSendkeyTrack(const OptString&, OptInt, OptTime) override { return Refused(); }
  TrackCallPtr CreateUninstallTrack(OptTime) override { return Refused(); }
  TrackCallPtr CreateSocialTrack(const OptString&, const VidList&, const TaxonomyPtr&, const OptString&,
                                 OptInt, const OptString&, OptBool, OptDouble, OptClientId, OptInt, OptSnid,
                                 OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateSocialTrack(const OptString&, const VidList&, const TaxonomyPtr&, const OptString&,
                                 OptInt, const OptString&, OptBool, OptDouble, OptClientId, OptInt, OptSnid,
                                 OptTime, const PidList&) override {
    return Refused();
  }
  TrackCallPtr CreateSocialNetworkTransitionTrack(Snid, const Vid&, OptTime) override { return Refused(); }
  TrackCallPtr CreateMilestoneTrack(const OptString&, const OptString&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateLevelTrack(std::int32_t, OptTime) override { return Refused(); }
  TrackCallPtr CreateGoodsPurchaseTrack(const OptString&, GoodsType, GoodsSubtype, const TaxonomyPtr&,
                                        OptDouble, OptDouble, const OptString&, const OptString&,
                                        const OptString&, const OptString&, const OptString&, OptDouble,
                                        OptDouble, OptDouble, OptDouble, OptDouble, OptDouble, OptDouble,
                                        OptDouble, OptDouble, const OptString&, const OptString&,
                                        OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateGoodsUseTrack(const OptString&, GoodsType, GoodsSubtype, const TaxonomyPtr&, OptDouble,
                                   OptDouble, const OptString&, const OptString&, const OptString&,
                                   const OptString&, const OptString&, OptDouble, OptDouble, OptDouble,
                                   OptDouble, OptDouble, OptDouble, OptDouble, OptDouble, OptDouble,
                                   const OptString&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateEconomyTrack(std::int32_t, const OptString&, const TaxonomyPtr&, const OptString&,
                                  const OptString&, const OptString&, const OptString&, OptInt, OptInt,
                                  OptInt, OptInt, OptTime) override {
    return Refused();
  }
  // The double version of the economy call; the one above takes std::int32_t and OptInt amounts.
  // The operation table drives both, so both have to refuse.
  TrackCallPtr CreateEconomyTrack(double, const OptString&, const TaxonomyPtr&, const OptString&,
                                  const OptString&, const OptString&, const OptString&, OptDouble, OptDouble,
                                  OptDouble, OptDouble, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreatePaymentTrack(std::int32_t, const OptString&, Provider, const OptString&,
                                  const OptString&, const OptString&, const OptString&, OptInt,
                                  OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateUserAgentTrack(const OptString&, const OptString&, const OptString&, const OptString&,
                                    const OptString&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateMessageTrack(const VidList&, const OptString&, const OptString&, const OptString&,
                                  const OptString&, const OptString&, const OptString&, const OptString&,
                                  OptTime, OptInt, const TaxonomyPtr&, OptClientId, OptInt, OptSnid,
                                  const OptString&) override {
    return Refused();
  }
  TrackCallPtr CreateMessageTrack(const VidList&, const OptString&, const OptString&, const OptString&,
                                  const OptString&, const OptString&, const OptString&, const OptString&,
                                  OptTime, OptInt, const TaxonomyPtr&, OptClientId, OptInt, OptSnid,
                                  const OptString&, const OptPid&, const PidList&) override {
    return Refused();
  }
  TrackCallPtr CreateMessageClickSendKeyTrack(const OptString&, const OptString&, const OptString&,
                                              const OptString&, OptSnid, const OptVid&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateMessageClickTrack(const OptString&, const OptString&, const OptString&, const OptString&,
                                       const OptString&, const OptString&, const OptString&, const OptString&,
                                       const OptString&, const OptString&, const TaxonomyPtr&, OptInt,
                                       OptSnid, const OptVid&, OptSnid, const OptVid&, OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateMessageClickTrack(const OptString&, const OptString&, const OptString&, const OptString&,
                                       const OptString&, const OptString&, const OptString&, const OptString&,
                                       const OptString&, const OptString&, const TaxonomyPtr&, OptInt,
                                       OptSnid, const OptVid&, OptSnid, const OptVid&, OptTime, const OptPid&,
                                       const OptPid&) override {
    return Refused();
  }
  TrackCallPtr CreateMessageSendKeyTrack(const OptString&, const OptString&, const VidList&,
                                         OptTime) override {
    return Refused();
  }
  TrackCallPtr CreateMessageSendKeyTrack(const OptString&, const OptString&, const VidList&, OptTime,
                                         const PidList&) override {
    return Refused();
  }

 private:
  // Builds a call with a null first argument and the text "refused", which the batched service
  // receives in place of a usable call. A new object is made each time, so nothing done to one
  // refused call carries over to the next.
  static TrackCallPtr Refused() {
    return std::make_shared<JsonTrackCall>(nullptr, "refused", TrackCallTag::None);
  }
};

// The JSON service with its factory exchanged and nothing else changed. A batched service built on
// top of it runs its usual code up to the point where a call has to be created.
class RefusingRawService final : public TrackServiceJson {
 public:
  using TrackServiceJson::TrackServiceJson;
  // Returns the same factory on each request. The factory holds no state, so sharing it between
  // operations is harmless to the recorded output.
  std::shared_ptr<TrackCallFactoryBase> GetTrackCallFactory() override { return factory_; }

 private:
  std::shared_ptr<RefusingFactory> factory_ = std::make_shared<RefusingFactory>();
};

using Service = TrackServiceBase;
using Task = TrackServiceBase::ResultTask;

// One entry of the table. The lambda takes the service by its base type, so the same call with the
// same arguments can be made on raw_, service_ and refusing_ in turn.
struct Operation {
  // Title of the operation's block in the golden file. An overload carries a suffix after "+", as
  // in "LogVisit+fromPlayerId", which keeps the names distinct. Renaming an entry therefore needs
  // the golden file recorded again.
  const char* name;
  std::function<Task(Service&, const Args&)> call;
};

// At namespace scope, so the lambdas of the table can use it without capturing anything.
const core::ClientId kWeb = core::ClientId::Web;

// The 44 operations, overloads apart, in the order of the service's interface.
const std::vector<Operation>& Operations() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // order matters: the test pairs results with operations, and results with golden blocks, by
  // index. Adding, removing or moving an entry needs a new recording.
  static const std::vector<Operation> operations = {
      {"LogCount",
       [](Service& s, const Args& a) {
         // In the broken run the three texts become empty while the count 3, the taxonomy, the
         // flag, 0.5 and the time stay good, so a refusal can only come from the texts.
         return s.LogCount(a.S("wins"), 3, a.Tax(), a.S("attr"), true, 0.5, a.T(1), a.S("app-2"));
       }},
      {"LogCountDetail",
       [](Service& s, const Args& a) {
         // Good: three texts, one of them nullopt, beside the numbers 1, 2, 3. Broken: nine texts
         // beside the same three numbers.
         return s.LogCountDetail(a.DetailTexts(), a.Numbers(), false, 0.25, a.T(2));
       }},
      {"LogPerf",
       [](Service& s, const Args& a) { return s.LogPerf(PerfMetric::Fps, 60, a.Tax(), true, 1.0, a.T(3)); }},
      {"LogLanguage",
       [](Service& s, const Args& a) { return s.LogLanguage(a.S("de"), 1, 2, a.Tax(), true, a.T(4)); }},
      {"LogNumFriends",
       [](Service& s, const Args& a) {
         return s.LogNumFriends(NumFriendsMetric::NumSnFriends, 12, a.S("exp"), a.T(5));
       }},
      {"LogAppFriend",
       [](Service& s, const Args& a) {
         // Two Vids go with two Pids in the good run and with a single Pid in the broken one. No
         // text is passed, so the differing list lengths are the only thing broken here.
         return s.LogAppFriend(AppFriendAction::Remove, a.Tax(), a.Vids(), 4, a.T(6), a.Pids());
       }},
      {"LogDemographic",
       [](Service& s, const Args& a) {
         // The operation with the most arguments, hence values that differ wherever two neighbours
         // share a type, such as 40 and 30 or the times 7 and 8. "GB" is passed twice, so a swap
         // of those two would go unnoticed.
         return s.LogDemographic(33, a.S("Ann"), a.S("Lee"), a.S("annl"), Gender::Female, a.S("a@x.org"),
                                 a.S("en_GB"), a.S("UTC"), 40, 30, a.T(7), a.S("Leeds"), a.S("WY"), a.S("GB"),
                                 a.S("LS1"), a.S("10.0.0.1"), a.S("GB"), a.S("+44"), a.S("http://p/1.png"),
                                 true, a.Education(), a.T(8));
       }},
      {"LogAuth",
       [](Service& s, const Args& a) {
         return s.LogAuth(a.S("login"), a.T(9), a.S("10.0.0.2"), true, a.U(), Snid::Facebook, a.V(41),
                          a.S("sess-1"), a.T(10));
       }},
      {"LogAssociate",
       [](Service& s, const Args& a) {
         return s.LogAssociate(a.S("email"), a.S("v1"), a.Tax(), 2, 3, a.S("v4"), a.T(11), Snid::Varlo,
                               a.V(42));
       }},
      {"LogEncryptAssociate",
       [](Service& s, const Args& a) {
         // The broken run passes an empty field list together with empty texts, so its recorded
         // answer belongs to whichever of these the service checks first.
         return s.LogEncryptAssociate(a.EncryptFields(), a.S("key"), a.S("val"), a.Tax(), 3, a.S("v4"),
                                      a.T(12), Snid::Email, a.V(43));
       }},
      {"LogVisit",
       [](Service& s, const Args& a) {
         return s.LogVisit(true, a.Tax(), a.S("push"), a.V(44), Snid::Facebook, a.T(13), 5, a.T(14));
       }},
      {"LogVisit+fromPlayerId",
       [](Service& s, const Args& a) {
         // The ninth argument selects the other overload. All values except the repeated taxonomy
         // differ from the entry before, so the records of the two overloads cannot be mistaken
         // for each other.
         return s.LogVisit(false, a.Tax(), a.S("mail"), a.V(45), Snid::Varlo, a.T(15), 6, a.T(16), a.P(46));
       }},
      {"LogVisitSendKey",
       [](Service& s, const Args& a) { return s.LogVisitSendKey(a.S("sk-1"), true, a.S("app-3"), a.T(17)); }},
      {"LogSession",
       [](Service& s, const Args& a) {
         // The first two parameters are plain times, so the optionals are dereferenced. That is
         // valid because T returns a value in both runs; a T that could return nullopt would make
         // this undefined behaviour. The end, second 19, lies one second after the start, second
         // 18.
         return s.LogSession(*a.T(18), *a.T(19), a.T(20), a.Tax(), a.S("attr1"), a.T(21));
       }},
      {"LogInstall",
       [](Service& s, const Args& a) { return s.LogInstall(a.S("store"), a.S("sk-2"), a.Tax(), 7); }},
      {"LogInstall+fromPlayerId",
       [](Service& s, const Args& a) {
         return s.LogInstall(a.S("store"), a.S("sk-3"), a.Tax(), 8, a.T(22), a.P(47));
       }},
      {"LogInstallSendKey",
       [](Service& s, const Args& a) { return s.LogInstallSendKey(a.S("sk-4"), 9, a.T(23)); }},
      {"LogPreInstall", [](Service& s, const Args& a) { return s.LogPreInstall(a.Tax(), a.T(24)); }},
      {"LogPreInstall+fromPlayerId",
       [](Service& s, const Args& a) { return s.LogPreInstall(a.Tax(), a.T(25), a.P(48)); }},
      {"LogPreinstallSendkey",
       [](Service& s, const Args& a) { return s.LogPreinstallSendkey(a.S("sk-5"), 10, a.T(26)); }},
      {"LogUninstall", [](Service& s, const Args& a) { return s.LogUninstall(a.T(27)); }},
      {"LogSocial",
       [](Service& s, const Args& a) {
         return s.LogSocial(a.S("gift"), a.Vids(), a.Tax(), a.S("chips"), 11, a.S("a1"), true, 0.75, kWeb, 12,
                            Snid::Facebook, a.T(28));
       }},
      {"LogSocial+targetPlayerIds",
       [](Service& s, const Args& a) {
         // The second overload adds Pids. Its two Vids then face one Pid in the broken run, a
         // mismatch that the entry above cannot produce.
         return s.LogSocial(a.S("poke"), a.Vids(), a.Tax(), a.S("hand"), 13, a.S("a2"), false, 0.5, kWeb, 14,
                            Snid::Varlo, a.T(29), a.Pids());
       }},
      {"LogSocialNetworkTransition",
       [](Service& s, const Args& a) {
         // Nothing here depends on `bad`, so the broken run repeats the good arguments. The same
         // holds for other entries that take no text and no list pair, such as LogLevel and
         // LogUninstall; what they record as "bad" is the answer to a valid call.
         return s.LogSocialNetworkTransition(Snid::Facebook, Vid(std::int64_t{49}), a.T(30));
       }},
      {"LogMilestone",
       [](Service& s, const Args& a) { return s.LogMilestone(a.S("first_win"), a.S("yes"), a.T(31)); }},
      {"LogLevel", [](Service& s, const Args& a) { return s.LogLevel(17, a.T(32)); }},
      {"LogGoodsPurchase",
       [](Service& s, const Args& a) {
         // The eleven amounts are all different and exactly representable in binary, being
         // multiples of 0.25. Each can be followed to its field in the output, and no rounding
         // noise gets into the recorded bytes.
         return s.LogGoodsPurchase(a.S("deck"), GoodsType::Durable, GoodsSubtype::Perpetual, a.Tax(), 1.5,
                                   2.5, a.S("c1"), a.S("c2"), a.S("c3"), a.S("c4"), a.S("flow"), 1.25, 2.25,
                                   3.25, 4.25, 5.5, 6.5, 7.5, 8.5, 0.5, a.S("item-1"), a.S("http://i/1.png"),
                                   a.T(33));
       }},
      {"LogGoodsUse",
       [](Service& s, const Args& a) {
         // Takes the same kind of amounts as the purchase, again all different, but lacks the item
         // and image texts. GoodsSubtype::Null records how that enum value is written, where the
         // purchase uses Perpetual.
         return s.LogGoodsUse(a.S("chip"), GoodsType::Consumable, GoodsSubtype::Null, a.Tax(), 1.0, 2.0,
                              a.S("c1"), a.S("c2"), a.S("c3"), a.S("c4"), a.S("flow"), 1.5, 2.5, 3.5, 4.5,
                              5.0, 6.0, 7.0, 8.0, 0.25, a.S("spend"), a.T(34));
       }},
      {"LogEconomy",
       [](Service& s, const Args& a) {
         // The explicit std::int32_t and OptInt types match the integer overload. The next entry
         // is its double counterpart, so these types must stay if the values are ever edited.
         return s.LogEconomy(std::int32_t{100}, a.S("chips"), a.Tax(), a.S("c2"), a.S("c3"), a.S("c4"),
                             a.S("source"), OptInt(2), OptInt(3), OptInt(4), OptInt(109), a.T(35));
       }},
      {"LogEconomy+double",
       [](Service& s, const Args& a) {
         // Chosen to expose any conversion to integers: 100.9, -2.7 and 3.2 have fractions on both
         // sides of zero, and 4e12 is far above the int32 maximum of 2147483647. The golden file
         // shows what becomes of each.
         return s.LogEconomy(100.9, a.S("gold"), a.Tax(), a.S("c2"), a.S("c3"), a.S("c4"), a.S("sink"),
                             OptDouble(-2.7), OptDouble(3.2), OptDouble(4e12), OptDouble(5.5), a.T(36));
       }},
      {"LogPayment",
       [](Service& s, const Args& a) {
         return s.LogPayment(499, a.S("USD"), Provider::Att, a.S("t-9"), a.S("ok"), a.S("store"), a.S("iap"),
                             5, a.T(37));
       }},
      {"LogUserAgent",
       [](Service& s, const Args& a) {
         return s.LogUserAgent(a.S("ua/1"), a.S("b"), a.S("9"), a.S("droid"), a.S("en"), a.T(38));
       }},
      {"LogMessage",
       [](Service& s, const Args& a) {
         // The texts o1 to o5 are numbered in the order they are passed, so a swapped pair would
         // be visible in the record.
         return s.LogMessage(a.Vids(), a.S("inbox"), a.S("sk-6"), a.S("o1"), a.S("o2"), a.S("o3"), a.S("o4"),
                             a.S("o5"), a.T(39), 15, a.Tax(), kWeb, 16, Snid::Facebook, a.S("sent"));
       }},
      {"LogMessage+playerIds",
       [](Service& s, const Args& a) {
         // Adds one OptPid and the Pids list after the arguments of the shorter overload. In the
         // broken run that list has one entry against two Vids.
         return s.LogMessage(a.Vids(), a.S("inbox"), a.S("sk-7"), a.S("o1"), a.S("o2"), a.S("o3"), a.S("o4"),
                             a.S("o5"), a.T(40), 17, a.Tax(), kWeb, 18, Snid::Varlo, a.S("sent"), a.P(50),
                             a.Pids());
       }},
      {"LogMessageClickSendKey",
       [](Service& s, const Args& a) {
         return s.LogMessageClickSendKey(a.S("sk-8"), a.S("t1"), a.S("t2"), a.S("t3"), Snid::Facebook,
                                         a.V(51), a.T(41));
       }},
      {"LogMessageClick",
       [](Service& s, const Args& a) {
         // Two network and id pairs stand side by side: Varlo with 52, then Facebook with 53.
         // Different values on both sides make an exchange of the pairs change the bytes.
         return s.LogMessageClick(a.S("sk-9"), a.S("ch"), a.S("o1"), a.S("o2"), a.S("o3"), a.S("o4"),
                                  a.S("o5"), a.S("t1"), a.S("t2"), a.S("t3"), a.Tax(), 19, Snid::Varlo,
                                  a.V(52), Snid::Facebook, a.V(53), a.T(42));
       }},
      {"LogMessageClick+playerIds",
       [](Service& s, const Args& a) {
         // The same two pairs with 54 and 55, followed by the player ids 56 and 57. The
         // consecutive numbers show which id ended up in which field.
         return s.LogMessageClick(a.S("sk-10"), a.S("ch"), a.S("o1"), a.S("o2"), a.S("o3"), a.S("o4"),
                                  a.S("o5"), a.S("t1"), a.S("t2"), a.S("t3"), a.Tax(), 20, Snid::Varlo,
                                  a.V(54), Snid::Facebook, a.V(55), a.T(43), a.P(56), a.P(57));
       }},
      {"LogMessageSendKey",
       [](Service& s, const Args& a) {
         return s.LogMessageSendKey(a.S("sk-11"), a.S("sent"), a.Vids(), a.T(44));
       }},
      {"LogMessageSendKey+toPidList",
       [](Service& s, const Args& a) {
         return s.LogMessageSendKey(a.S("sk-12"), a.S("sent"), a.Vids(), a.T(45), a.Pids());
       }},
      {"LogConversionValue", [](Service& s, const Args&) { return s.LogConversionValue(3); }},
      {"LogIosAppTrackingTransparencyConsent",
       [](Service& s, const Args& a) {
         // The overload with two texts. The entry below passes "menu" alone, so the pair of blocks
         // shows what the first text adds.
         return s.LogIosAppTrackingTransparencyConsent(a.S("auth"), a.S("menu"));
       }},
      {"LogIosAppTrackingTransparencyConsent+surface",
       [](Service& s, const Args& a) { return s.LogIosAppTrackingTransparencyConsent(a.S("menu")); }},
      {"LogIosAdNetworkAttributionRegistration",
       [](Service& s, const Args&) { return s.LogIosAdNetworkAttributionRegistration(); }},
      {"LogWindowsAdTracking", [](Service& s, const Args&) { return s.LogWindowsAdTracking(); }},
  };
  return operations;
}

// Built from the source directory compiled into the test, so reading and recording use the same
// file in the source tree whatever the working directory is.
std::filesystem::path GoldenPath() {
  return std::filesystem::path(KAVRIK_TEST_SOURCE_DIR) / "track_operations.golden";
}

// "== name" opens an operation's block; its lines follow until the next block.
using Blocks = std::vector<std::pair<std::string, std::string>>;

// Splits the golden file into (name, lines) pairs in file order. A missing or unreadable file
// gives an empty result and no error here; the size check in the test is what reports it.
Blocks ReadGolden() {
  Blocks blocks;
  std::ifstream in(GoldenPath());
  for (std::string line; std::getline(in, line);) {
    // Only a match at position 0 opens a block. A recorded line that itself began with "== " would
    // be taken for a header, so block contents must not start a line that way.
    if (line.rfind("== ", 0) == 0) {
      // Drops the three characters of the marker: "== LogCount" becomes "LogCount", the form used
      // in the operation table.
      blocks.emplace_back(line.substr(3), std::string());
    } else if (!blocks.empty()) {
      // getline removes the newline, so it is put back to match the blocks built by Good and Bad,
      // whose lines all end in one. Lines before the first header are ignored.
      blocks.back().second += line + "\n";
    }
  }
  return blocks;
}

// Runs each operation against three services: raw_ (JSON), service_ (batched) and refusing_
// (batched over the refusing factory). Good and Bad turn the outcome into text, reading the
// server's requests and the captured log from a position noted just before the call.
class TrackOperationsGoldenTest : public BatchedTrackTest {
 protected:
  // The base SetUp has to run first, because the server, hooks, client and raw service used below
  // belong to the base fixture.
  void SetUp() override {
    BatchedTrackTest::SetUp();
    // Event requests get the default 200 reply and everything else the body "true". The replies
    // are fixed, so the recorded answers do not depend on the order or number of requests.
    server_->SetHandler([](const tests::RecordedRequest& request) {
      return request.target == "/track/events" ? Reply(200) : Reply(200, "true");
    });
    // Logging of invalid calls is switched on here for the "Bad TrackCall" lines that BadLines
    // collects. Both batched services share these settings.
    settings_ = BatchedTrackSettings::DefaultBuilder().SetLogInvalidTrackCalls(true).Build();
    // Adds up the calls announced through the shared hooks. Good compares the sum before and after
    // an operation to learn whether there is anything to send.
    hooks_->TrackCallsGenerated().Subscribe(
        [this](const TrackHooksBase&, const TrackCallsGeneratedEventArgs& e) { generated_ += e.Count(); });
    // One queue for every call, so that each operation leaves in the send that follows it.
    service_ = std::make_shared<BatchedTrackService>(
        raw_, client_, netStatus_, heartBeat_, settings_, nullptr, nullptr, nullptr, ids_, hooks_,
        std::make_shared<TrackAppTransparencyProvider>(std::make_shared<core::InMemoryPreferences>(), false),
        guids_);
    // Same client, hooks, ids, guids and settings as service_; the raw service underneath is what
    // differs, so a different outcome comes from the refused calls.
    refusing_ = std::make_shared<BatchedTrackService>(
        std::make_shared<RefusingRawService>(
            client_, ids_, hooks_, std::make_shared<kit::testing::FakeDevice>(), nullptr, nullptr, guids_),
        client_, netStatus_, heartBeat_, settings_, nullptr, nullptr, nullptr, ids_, hooks_,
        std::make_shared<TrackAppTransparencyProvider>(std::make_shared<core::InMemoryPreferences>(), false),
        guids_);
    SignIn();
  }
  // The base fixture does not know refusing_, so it is disposed and released here, before the base
  // tears down the objects it shares with service_.
  void TearDown() override {
    refusing_->Dispose();
    refusing_.reset();
    BatchedTrackTest::TearDown();
  }

  // Reduces a result to one line for the golden file. A failure without error info gives "failed:
  // " with nothing after it, so a null ErrorInfo is never dereferenced.
  static std::string Answer(const core::Result<>& result) {
    if (result.IsSuccessful()) return "ok";
    return "failed: " + (result.ErrorInfo() ? result.ErrorInfo()->Message() : std::string());
  }

  // Prints the requests from index `from` on, one per line as target, space, body. With 3 requests
  // seen before a call and 4 after it, only index 3 is printed.
  std::string Bodies(std::size_t from) const {
    std::string out;
    const auto requests = server_->Requests();
    for (std::size_t i = from; i < requests.size(); ++i) {
      // Bodies are recorded unpacked, which keeps the golden file readable and independent of the
      // compressed bytes. When unpacking yields nothing, the body is used as it was received.
      const std::string unpacked = kit::testing::Gunzip(requests[i].body);
      out += requests[i].target + " " + (unpacked.empty() ? requests[i].body : unpacked) + "\n";
    }
    // An explicit "none" makes an operation that sent nothing visible in the file, where an empty
    // string would look like a line left out.
    return out.empty() ? "none\n" : out;
  }

  // Keeps only the bad-call lines logged since `from`. Other messages are skipped, so a change in
  // unrelated logging does not break the comparison.
  std::string BadLines(std::size_t from) const {
    std::string out;
    const auto messages = capture_->Messages();
    for (std::size_t i = from; i < messages.size(); ++i) {
      if (messages[i].find("Bad TrackCall") != std::string::npos) out += messages[i] + "\n";
    }
    return out.empty() ? "none\n" : out;
  }

  // The JSON service's request and answer, then the batched service's answer and the send that
  // carries the queued call.
  std::string Good(const Operation& operation) {
    std::string block;
    // Taken before the call, so that Bodies prints only what this operation sends.
    std::size_t before = server_->Requests().size();
    block += "json: " + Answer(Run(operation.call(*raw_, Args{}))) + "\n";
    block += Bodies(before);
    // Moved past the JSON service's request. With the first position kept, that request would be
    // printed a second time under "batched".
    before = server_->Requests().size();
    // Read before the batched call because the event may be raised while the call runs; a later
    // reading could already include it and hide the increase.
    const int queued = generated_;
    block += "batched: " + Answer(Run(operation.call(*service_, Args{}))) + "\n";
    // Without an announced call there may be nothing to send, and the wait below would then run
    // until it gives up and fail the test. Such an operation goes straight to Bodies.
    if (generated_ > queued) {
      service_->SendImmediately();
      // Sending is asynchronous, so the request has to reach the server before its body is read.
      // This is an EXPECT since ASSERT cannot be used in a function that returns a string; on a
      // timeout the block is still completed and compared.
      EXPECT_TRUE(RunUntil([&] { return server_->Requests().size() > before; })) << operation.name;
    }
    block += Bodies(before);
    return block;
  }

  // Broken arguments: both answers; then the good ones through a factory that refuses every call,
  // and the bad-call line the batched service logs with them.
  std::string Bad(const Operation& operation) {
    std::string block;
    block += "json bad: " + Answer(Run(operation.call(*raw_, Args{true}))) + "\n";
    // Noted after the JSON service's broken run, so that anything it logged stays out of the
    // batched service's lines.
    std::size_t logged = capture_->Messages().size();
    block += "batched bad: " + Answer(Run(operation.call(*service_, Args{true}))) + "\n";
    block += BadLines(logged);
    // Advanced again, otherwise the lines of the broken run would be repeated under "batched
    // refused".
    logged = capture_->Messages().size();
    // Uses good arguments on purpose: the refusal comes from the factory, and the logged line then
    // shows the full distinct values and not empty texts.
    block += "batched refused: " + Answer(Run(operation.call(*refusing_, Args{}))) + "\n";
    block += BadLines(logged);
    return block;
  }

  std::shared_ptr<BatchedTrackService> refusing_;
  // Running total over the whole test, never reset; only differences between two readings mean
  // anything.
  int generated_ = 0;
};

TEST_F(TrackOperationsGoldenTest, EveryOperationSendsTheRecordedBytes) {
  // Guards the table itself: an entry dropped by mistake stops the test here, before a recording
  // run could write a shorter golden file.
  ASSERT_EQ(Operations().size(), 44u);
  Blocks actual;
  // Good runs once per operation in table order, so actual[i] belongs to Operations()[i]. The
  // second loop relies on this when it appends the Bad text to the same block.
  for (const Operation& operation : Operations()) actual.emplace_back(operation.name, Good(operation));
  // Broken runs come after every good one, so that a call they still queue joins no recorded send.
  for (std::size_t i = 0; i < Operations().size(); ++i) actual[i].second += Bad(Operations()[i]);

  // Only the presence of the variable is tested here, not its value. The check comes after all the
  // runs, so a recording holds exactly the text that a normal run would compare.
  if (core::EnvironmentVariable("KAVRIK_RECORD_TRACK_GOLDEN")) {
    std::ofstream out(GoldenPath(), std::ios::trunc);
    // Writes the layout that ReadGolden parses: a header line, then the block, whose last line
    // already ends in a newline.
    for (const auto& [name, block] : actual) out << "== " << name << "\n" << block;
    // Leaves the test here, so a recording run is reported as skipped and cannot pass for a
    // successful comparison.
    GTEST_SKIP() << "recorded " << GoldenPath();
  }
  const Blocks golden = ReadGolden();
  // Has to be an ASSERT: the loop below indexes golden with the positions of actual and would read
  // past its end if the file held fewer blocks.
  ASSERT_EQ(golden.size(), actual.size()) << "missing or unreadable " << GoldenPath();
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // Names are compared as well as contents, because blocks are matched by position. If an entry
    // moved, this shows the shift and not just a puzzling difference in bytes.
    EXPECT_EQ(golden[i].first, actual[i].first);
    // EXPECT lets the loop go on, so one run lists every operation whose bytes changed.
    EXPECT_EQ(golden[i].second, actual[i].second) << actual[i].first;
  }
}

}  // namespace
}  // namespace kavrik::kit::track
