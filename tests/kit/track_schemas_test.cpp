/*
 * Pins the exact wire form of the named tracking schemas: the JSON a schema serializes to, the
 * event name and version it travels under, and the texts its enumerations map to. The fixture
 * freezes the UTC clock, so the stamp a schema takes at construction is a predictable 50. A
 * hand-written catalogue lists what a freshly built schema must contain, and its class names are
 * compared with those in the include table behind the generated classes. Further tests set
 * properties and compare the whole serialized text, so a changed key, order, number form or
 * default shows up as a failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/util/time_util.h"
#include "kit/track/schemas/ios_app_tracking_transparency.h"
#include "kit/track/schemas/named_schemas.h"
#include "tests/kit/kit_test_util.h"

namespace kavrik::kit::track {
namespace {

using testing::KitLogTest;

// Every schema is stamped at construction; the clock stands at 50 s after the epoch.
class TrackSchemasTest : public KitLogTest {
 protected:
  // The override has to be in place before a test body builds its first schema, because the stamp
  // is taken in the constructor and is not refreshed afterwards.
  void SetUp() override {
    KitLogTest::SetUp();
    core::TimeUtil::SetOverrideDateTimeUtc(core::MakeDateTime(1970, 1, 1, 0, 0, 50));
  }
  // The override is global to the process, so leaving it set would freeze time for tests that run
  // later. Teardown undoes the setup steps in reverse order.
  void TearDown() override {
    core::TimeUtil::ClearOverrideDateTimeUtc();
    KitLogTest::TearDown();
  }
};

// SerializeData returns the members without the enclosing braces, so they are added here to let
// expectations read as complete JSON objects. A schema that yields no event gives the text "no
// event", which cannot equal a braced expectation and makes the mismatch readable instead of
// dereferencing null.
std::string DataOf(const VTrackEvent& schema) {
  const TrackEventPtr event = schema.ToTrackEvent();
  return event ? "{" + event->SerializeData() + "}" : std::string("no event");
}

// One expected schema: how to build it, the constants its class declares, and what a fresh
// instance must produce. The two string views and the C strings borrow their characters, so
// whatever they point to must outlive the row, which itself lives as long as the program.
struct CatalogueRow {
  const char* name;
  // A factory rather than a finished object. The rows are built once, whereas each schema has to
  // be constructed while the running test's clock override is active.
  std::function<std::unique_ptr<VTrackEvent>()> make;
  std::string_view eventName;
  std::string_view eventVersion;
  const char* wireName;
  const char* data;
};

// Writing the class once yields its printed name, its factory and its two static constants, so
// these cannot drift apart within a row. The wire name and the data stay literal on purpose, as
// deriving them from the class would make the comparison circular. Commas inside the raw strings
// do no harm, because a raw string is a single token and does not split the macro's arguments.
#define ROW(Class, wire, data)                                                                          \
  CatalogueRow {                                                                                        \
#Class, [] { return std::make_unique<Class>(); }, Class::EventName, Class::EventVersion, wire, data \
  }

// clang-format off
const std::vector<CatalogueRow>& Catalogue() {
  // Built on the first call and shared afterwards. Expected members stand in alphabetical order of
  // their keys, so "action" and "attribute" come before "clientDeviceTs" and "counter" after it.
  // The counter text cannot be computed from the event name: count.client_make has "client_make",
  // count.windows_lat keeps its "count." prefix, and terms_of_service has "TOS". Device locale and
  // game locale even share the counter "locale", so it is the event name that tells schemas apart.
  static const std::vector<CatalogueRow> rows = {
    ROW(VTrackClientBuildVersion, "count.client_build_version.1.0.0", R"({"clientDeviceTs":50,"counter":"client_build_version"})"),
    ROW(VTrackClientMake, "count.client_make.1.0.0", R"({"clientDeviceTs":50,"counter":"client_make"})"),
    ROW(VTrackClientMemory, "count.client_memory.1.0.0", R"({"clientDeviceTs":50,"counter":"client_memory"})"),
    ROW(VTrackClientModel, "count.client_model.1.0.0", R"({"clientDeviceTs":50,"counter":"client_model"})"),
    ROW(VTrackClientModelVersion, "count.client_model_version.1.0.0", R"({"clientDeviceTs":50,"counter":"client_model_version"})"),
    ROW(VTrackClientNetworkCarrier, "count.client_network_carrier.1.0.0", R"({"clientDeviceTs":50,"counter":"client_network_carrier"})"),
    ROW(VTrackClientNetworkConnection, "count.client_network_connection.1.0.0", R"({"clientDeviceTs":50,"counter":"client_network_connection"})"),
    ROW(VTrackClientOperationMode, "count.client_operation_mode.1.0.0", R"({"clientDeviceTs":50,"counter":"count.client_operation_mode"})"),
    ROW(VTrackClientOsVersion, "count.client_os_version.1.0.2", R"({"clientDeviceTs":50,"counter":"client_os_version"})"),
    ROW(VTrackClientPlatform, "count.client_platform.1.0.0", R"({"clientDeviceTs":50,"counter":"client_platform"})"),
    ROW(VTrackColdAppLoadCounter, "count.cold_app_load_counter.1.0.0", R"({"clientDeviceTs":50,"counter":"cold_app_load_counter"})"),
    ROW(VTrackColdAppLoadId, "count.cold_app_load_id.1.0.0", R"({"clientDeviceTs":50,"counter":"cold_app_load_id"})"),
    ROW(VTrackWarmAppLoadCounter, "count.warm_app_load_counter.1.0.0", R"({"clientDeviceTs":50,"counter":"warm_app_load_counter"})"),
    ROW(VTrackWarmAppLoadId, "count.warm_app_load_id.1.0.0", R"({"clientDeviceTs":50,"counter":"warm_app_load_id"})"),
    ROW(VTrackServerLoadId, "count.server_load_id.1.0.0", R"({"clientDeviceTs":50,"counter":"server_load_id"})"),
    ROW(VTrackDeviceAudio, "count.device_audio.1.0.0", R"({"clientDeviceTs":50,"counter":"device_audio"})"),
    ROW(VTrackDeviceController, "count.device_controller.1.0.0", R"({"clientDeviceTs":50,"counter":"device_controller"})"),
    ROW(VTrackDeviceCpuProfile, "count.device_cpu_profile.1.0.0", R"({"clientDeviceTs":50,"counter":"device_cpu_profile"})"),
    ROW(VTrackDeviceDisplay, "count.device_display.1.0.0", R"({"clientDeviceTs":50,"counter":"device_display"})"),
    ROW(VTrackDeviceGpuDriver, "count.device_gpu_driver.1.0.0", R"({"clientDeviceTs":50,"counter":"device_gpu_driver"})"),
    ROW(VTrackDeviceGpuProfile, "count.device_gpu_profile.1.0.0", R"({"clientDeviceTs":50,"counter":"device_gpu_profile"})"),
    ROW(VTrackDeviceGraphicsApi, "count.device_graphics_api.1.0.0", R"({"clientDeviceTs":50,"counter":"device_graphics_api"})"),
    ROW(VTrackDeviceId, "count.device_id.1.0.0", R"({"clientDeviceTs":50,"counter":"device_id"})"),
    ROW(VTrackDeviceLocale, "count.device_locale.1.0.0", R"({"clientDeviceTs":50,"counter":"locale","phylum":"device_platform_lang"})"),
    ROW(VTrackDeviceMemoryCapacityBytes, "count.device_memory_capacity_bytes.1.0.0", R"({"clientDeviceTs":50,"counter":"device_memory_capacity_bytes"})"),
    ROW(VTrackDeviceRamProfile, "count.device_ram_profile.1.0.0", R"({"clientDeviceTs":50,"counter":"device_ram_profile"})"),
    ROW(VTrackDeviceStorageProfile, "count.device_storage_profile.1.0.0", R"({"clientDeviceTs":50,"counter":"device_storage_profile"})"),
    ROW(VTrackGoogleAid, "count.google_aid.1.0.0", R"({"clientDeviceTs":50,"counter":"google_aid"})"),
    ROW(VTrackIdfa, "count.idfa.1.0.0", R"({"clientDeviceTs":50,"counter":"idfa"})"),
    ROW(VTrackIdfv, "count.idfv.1.0.0", R"({"clientDeviceTs":50,"counter":"idfv"})"),
    ROW(VTrackWindowsAid, "count.windows_aid.1.0.1", R"({"clientDeviceTs":50,"counter":"windows_aid"})"),
    ROW(VTrackTimeZone, "count.time_zone.1.0.0", R"({"clientDeviceTs":50,"counter":"time_zone"})"),
    ROW(VTrackUserAgent, "count.user_agent.1.0.0", R"({"clientDeviceTs":50,"counter":"user_agent"})"),
    ROW(VTrackGameLocale, "count.game_locale.1.0.0", R"({"clientDeviceTs":50,"counter":"locale"})"),
    ROW(VTrackGamePerformance, "count.game_performance.1.0.0", R"({"clientDeviceTs":50,"counter":"count.game_performance"})"),
    ROW(VTrackPackageVersion, "count.package_version.1.0.1", R"({"clientDeviceTs":50,"counter":"count.package_version"})"),
    ROW(VTrackVdkRelease, "count.vdk_release.1.0.0", R"({"clientDeviceTs":50,"counter":"vdk_release"})"),
    ROW(VTrackPerformanceBattery, "countdetail.performance_battery.1.0.0", R"({"clientDeviceTs":50,"string1":"performance_battery"})"),
    ROW(VTrackPerformanceCpuUtilization, "countdetail.performance_cpu_utilization.1.0.0", R"({"clientDeviceTs":50,"string1":"performance_cpu_utilization"})"),
    ROW(VTrackPerformanceMemoryUtilization, "countdetail.performance_memory_utilization.1.0.0", R"({"clientDeviceTs":50,"string1":"performance_memory_utilization"})"),
    ROW(VTrackPerformanceThermal, "countdetail.performance_thermal.1.0.0", R"({"clientDeviceTs":50,"string1":"performance_thermal"})"),
    ROW(VTrackGuildsAcceptInvite, "count.guilds_accept_invite.1.0.0", R"({"clientDeviceTs":50,"kingdom":"accept_invite"})"),
    ROW(VTrackGuildsAcceptRequest, "count.guilds_accept_request.1.0.0", R"({"clientDeviceTs":50,"kingdom":"accept_request"})"),
    ROW(VTrackGuildsAddMember, "count.guilds_add_member.1.0.0", R"({"clientDeviceTs":50,"kingdom":"add_member"})"),
    ROW(VTrackGuildsAddRole, "count.guilds_add_role.1.0.0", R"({"clientDeviceTs":50,"kingdom":"add_role"})"),
    ROW(VTrackGuildsCancelInvitePlayer, "count.guilds_cancel_invite_player.1.0.0", R"({"clientDeviceTs":50,"kingdom":"cancel_invite_player"})"),
    ROW(VTrackGuildsCancelRequestToJoin, "count.guilds_cancel_request_to_join.1.0.0", R"({"clientDeviceTs":50,"kingdom":"cancel_request_to_join"})"),
    ROW(VTrackGuildsComplianceCancelRequestToJoin, "count.guilds_compliance_cancel_request_to_join.1.0.0", R"({"clientDeviceTs":50,"kingdom":"compliance_cancel_request_to_join"})"),
    ROW(VTrackGuildsComplianceDeleteGuild, "count.guilds_compliance_delete_guild.1.0.0", R"({"clientDeviceTs":50,"kingdom":"compliance_delete_guild"})"),
    ROW(VTrackGuildsComplianceRemoveMember, "count.guilds_compliance_remove_member.1.0.0", R"({"clientDeviceTs":50,"kingdom":"compliance_remove_member"})"),
    ROW(VTrackGuildsCreateGuild, "count.guilds_create_guild.1.0.0", R"({"clientDeviceTs":50,"kingdom":"create_guild"})"),
    ROW(VTrackGuildsDeclineInvite, "count.guilds_decline_invite.1.0.0", R"({"clientDeviceTs":50,"kingdom":"decline_invite"})"),
    ROW(VTrackGuildsDeclineRequest, "count.guilds_decline_request.1.0.0", R"({"clientDeviceTs":50,"kingdom":"decline_request"})"),
    ROW(VTrackGuildsDeleteGuild, "count.guilds_delete_guild.1.0.0", R"({"clientDeviceTs":50,"kingdom":"delete_guild"})"),
    ROW(VTrackGuildsGuildPlayerBan, "count.guilds_guild_player_ban.1.0.0", R"({"clientDeviceTs":50,"kingdom":"guild_player_ban"})"),
    ROW(VTrackGuildsGuildPlayerUnban, "count.guilds_guild_player_unban.1.0.0", R"({"clientDeviceTs":50,"kingdom":"guild_player_unban"})"),
    ROW(VTrackGuildsInvitePlayer, "count.guilds_invite_player.1.0.0", R"({"clientDeviceTs":50,"kingdom":"invite_player"})"),
    ROW(VTrackGuildsJoin, "count.guilds_join.1.0.0", R"({"clientDeviceTs":50,"kingdom":"join"})"),
    ROW(VTrackGuildsKickOut, "count.guilds_kick_out.1.0.0", R"({"clientDeviceTs":50,"kingdom":"kick_out"})"),
    ROW(VTrackGuildsLeaveGuild, "count.guilds_leave_guild.1.0.0", R"({"clientDeviceTs":50,"kingdom":"leave_guild"})"),
    ROW(VTrackGuildsPlayerPruneDemote, "count.guilds_player_prune_demote.1.0.0", R"({"clientDeviceTs":50,"kingdom":"player_prune_demote"})"),
    ROW(VTrackGuildsPlayerPruneRemove, "count.guilds_player_prune_remove.1.0.0", R"({"clientDeviceTs":50,"kingdom":"player_prune_remove"})"),
    ROW(VTrackGuildsRemoveRole, "count.guilds_remove_role.1.0.0", R"({"clientDeviceTs":50,"kingdom":"remove_role"})"),
    ROW(VTrackGuildsRequestToJoin, "count.guilds_request_to_join.1.0.0", R"({"clientDeviceTs":50,"kingdom":"request_to_join"})"),
    ROW(VTrackGuildsSystemBan, "count.guilds_system_ban.1.0.0", R"({"clientDeviceTs":50,"kingdom":"system_ban"})"),
    ROW(VTrackGuildsSystemUnban, "count.guilds_system_unban.1.0.0", R"({"clientDeviceTs":50,"kingdom":"system_unban"})"),
    ROW(VTrackGuildsUpdateGuildAttrib, "count.guilds_update_guild_attribute.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_guild_attribute"})"),
    ROW(VTrackGuildsUpdateGuildCurrency, "count.guilds_update_guild_currency.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_guild_currency"})"),
    ROW(VTrackGuildsUpdateGuildMeta, "count.guilds_update_guild_meta.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_guild_meta"})"),
    ROW(VTrackGuildsUpdatePlayerAttrib, "count.guilds_update_player_attribute.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_player_attribute"})"),
    ROW(VTrackGuildsUpdatePlayerCurrency, "count.guilds_update_player_currency.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_player_currency"})"),
    ROW(VTrackGuildsUpdatePlayerMeta, "count.guilds_update_player_meta.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_player_meta"})"),
    ROW(VTrackGuildsUpdatePlayerguildAttrib, "count.guilds_update_playerguild_attribute.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_playerguild_attribute"})"),
    ROW(VTrackGuildsUpdatePlayerguildCurrency, "count.guilds_update_playerguild_currency.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_playerguild_currency"})"),
    ROW(VTrackGuildsUpdatePlayerguildMeta, "count.guilds_update_playerguild_meta.1.0.0", R"({"clientDeviceTs":50,"kingdom":"update_playerguild_meta"})"),
    ROW(VTrackGameEconomy, "economy.game_economy.1.0.2", R"({"clientDeviceTs":50})"),
    ROW(VTrackGameEconomyXplay, "economy.game_economy_xplay.1.0.0", R"({"clientDeviceTs":50})"),
    ROW(VTrackGifts, "social.gifts.1.0.1", R"({"action":"gift","clientDeviceTs":50})"),
    ROW(VTrackFriendList, "message.friend_list.1.0.1", R"({"clientDeviceTs":50})"),
    ROW(VTrackMessagingNotificationLocal, "message.messaging_notification_local.1.0.0", R"({"clientDeviceTs":50})"),
    ROW(VTrackPlayerAuth, "install.player_auth.1.0.0", R"({"clientDeviceTs":50})"),
    ROW(VTrackPlayerDemographics, "demographic.player_demographics.1.0.0", R"({"clientDeviceTs":50})"),
    ROW(VTrackComplianceAgeGateError, "count.compliance_age_gate_error.1.0.0", R"({"clientDeviceTs":50,"counter":"compliance_age_gate_error"})"),
    ROW(VTrackComplianceAgeGateProfile, "count.compliance_age_gate_profile.1.0.0", R"({"clientDeviceTs":50,"counter":"compliance_age_gate_profile"})"),
    ROW(VTrackComplianceAgeGateSubmit, "count.compliance_age_gate_submit.1.0.0", R"({"clientDeviceTs":50,"counter":"compliance_age_gate_submit","kingdom":"submit"})"),
    ROW(VTrackComplianceAgeGateView, "count.compliance_age_gate_view.1.0.0", R"({"clientDeviceTs":50,"counter":"compliance_age_gate_view","kingdom":"view"})"),
    ROW(VTrackTermsOfService, "count.terms_of_service.1.0.0", R"({"clientDeviceTs":50,"counter":"TOS"})"),
    ROW(VTrackIosAdnetworkAttributionRegistration, "count.ios_adnetwork_attribution_registration.1.0.0", R"({"clientDeviceTs":50,"counter":"count.ios_adnetwork_attribution_registration"})"),
    ROW(VTrackIosAppAdCv, "count.ios_app_ad_cv.1.0.0", R"({"clientDeviceTs":50,"counter":"count.ios_app_ad_cv"})"),
    ROW(VTrackIosAttConsentCapture, "count.ios_att_consent_capture.1.0.0", R"({"clientDeviceTs":50,"counter":"count.ios_att_consent_capture"})"),
    ROW(VTrackIosAttConsentUpdate, "count.ios_att_consent_update.1.0.0", R"({"clientDeviceTs":50,"counter":"count.ios_att_consent_update"})"),
    ROW(VTrackWindowsLat, "count.windows_lat.1.0.0", R"({"clientDeviceTs":50,"counter":"count.windows_lat"})"),
    ROW(VTrackAppsflyerInitialization, "count.appsflyer_initialization.1.0.0", R"({"clientDeviceTs":50,"counter":"appsflyer_initialization"})"),
    ROW(VTrackAppsflyerDeviceTracking, "associate.appsflyer_device_tracking.1.0.2", R"({"attribute":"appsflyer_device_tracking","clientDeviceTs":50})"),
    ROW(VTrackAdjustDeviceTracking, "associate.adjust_device_tracking.1.0.3", R"({"attribute":"adjust_device_tracking","clientDeviceTs":50})"),
  };
  return rows;
}
// clang-format on

// The class names the catalogue generates, read from the same table the classes come from.
std::set<std::string> GeneratedClassNames() {
// The include table is a list of macro calls, and the including code decides what they mean. Here
// a schema entry becomes its class name as a quoted string followed by a comma, that is, one
// element of the initializer list below.
#define VT_SCHEMA(Class, ...) #Class,
// The remaining entry kinds expand to nothing, leaving just the names. A new kind of entry in the
// table needs an empty definition here and a matching #undef, otherwise its call would stay in the
// initializer list and break the build.
#define VT_FIXED(...)
#define VT_PROP(...)
#define VT_ENUM(...)
#define VT_EPROP(...)
#define VT_ANALYTICS_ACTION(...)
#define VT_DEMOGRAPHIC_CHANNEL(...)
#define VT_END(...)
  // The table is pasted straight into the braces. The comma after the last name is allowed in an
  // initializer list, so no entry needs special handling.
  return {
#include "kit/track/schemas/named_schemas.inc"
  };
#undef VT_SCHEMA
#undef VT_FIXED
#undef VT_PROP
#undef VT_ENUM
#undef VT_EPROP
#undef VT_ANALYTICS_ACTION
#undef VT_DEMOGRAPHIC_CHANNEL
#undef VT_END
}

// Checks each catalogue row against a fresh instance, then checks that the catalogue and the
// generated classes cover the same names. A schema added to the table without a row here fails the
// final comparison.
TEST_F(TrackSchemasTest, EveryNamedSchemaStartsWithItsFixedValuesAndTheStamp) {
  std::set<std::string> tested;
  std::set<std::string> wireNames;
  for (const CatalogueRow& row : Catalogue()) {
    // Adds the class name to failure messages from this pass, since the assertions below are
    // shared by all rows.
    SCOPED_TRACE(row.name);
    tested.insert(row.name);
    const auto schema = row.make();
    const TrackEventPtr event = schema->ToTrackEvent();
    // A fatal assertion, because the event is dereferenced next. It leaves the whole test, so rows
    // after a null event are not examined in that run.
    ASSERT_NE(event, nullptr);
    const std::string wire = event->EventName() + "." + event->EventVersion();
    EXPECT_EQ(wire, row.wireName);
    // The static constants are checked separately from the event built above, as code may use
    // either source. For client make, "count.client_make" and "1.0.0" must join to
    // "count.client_make.1.0.0".
    EXPECT_EQ(std::string(row.eventName) + "." + std::string(row.eventVersion), row.wireName);
    // This converts the same schema a second time, so it also requires that the first conversion
    // left the schema's data intact.
    EXPECT_EQ(DataOf(*schema), row.data);
    // The second member of the insert result is false when the name was already present, so two
    // rows with one name and version are caught even if their classes differ.
    EXPECT_TRUE(wireNames.insert(wire).second) << "the event name is used twice";
  }
  // The comparison after this one would still hold if a schema vanished from both the table and
  // the catalogue. The fixed count catches that, and has to be raised by hand when a schema is
  // added.
  EXPECT_EQ(tested.size(), 95u);
  EXPECT_EQ(tested, GeneratedClassNames());
}

// Each case builds one or two schemas, sets properties and compares the complete JSON. Comparing
// everything rather than one key also proves that a setter did not touch other members or leave an
// empty key behind.
TEST_F(TrackSchemasTest, PropertiesFollowTheirKeysWritingRules) {
  struct Case {
    const char* name;
    // Deferred so that the schema is built inside the loop, where the case's name is already part
    // of any failure message.
    std::function<std::string()> data;
    const char* expected;
  };
  const Case cases[] = {
      {"W text empty is written, T text empty is left out",
       [] {
         // Whether an empty text survives depends on the key it is written to, not on the text.
         // Both setters receive "", yet the city stays as an empty string and the country leaves
         // no trace.
         VTrackPlayerDemographics s;
         s.SetCity("");
         s.SetCountry("");
         return DataOf(s);
       },
       R"({"city":"","clientDeviceTs":50})"},
      {"W key of a count event written empty",
       [] {
         // The audio channel is written under "class", and an empty text is kept there as well.
         // The fixed counter is unaffected.
         VTrackDeviceAudio s;
         s.SetAudioChannel("");
         return DataOf(s);
       },
       R"({"class":"","clientDeviceTs":50,"counter":"device_audio"})"},
      {"T string of a countdetail event left out when empty",
       [] {
         // The result equals the fresh schema's catalogue row, so an empty battery status is the
         // same as not setting one.
         VTrackPerformanceBattery s;
         s.SetBatteryStatus("");
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"string1":"performance_battery"})"},
      {"int64 set then reset removes its key",
       [] {
         // Resetting erases the key instead of writing null or 0, which a reader of the event
         // could take for a real id.
         VTrackServerLoadId s;
         s.SetServerLoadId(5);
         s.SetServerLoadId(std::nullopt);
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"counter":"server_load_id"})"},
      {"null text removes a text set before",
       [] {
         // An absent value differs from an empty text: it undoes the earlier "acme" and brings the
         // schema back to its initial members.
         VTrackClientMake s;
         s.SetClientMake("acme");
         s.SetClientMake(std::nullopt);
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"counter":"client_make"})"},
      {"cast 99 writes the relationship default",
       [] {
         // A number that matches no member still produces a key, using the text the enumeration
         // falls back to, here "friend".
         VTrackGifts s;
         s.SetRelationshipType(static_cast<VTrackGifts::ERelationshipType>(99));
         return DataOf(s);
       },
       R"({"action":"gift","clientDeviceTs":50,"kingdom":"friend"})"},
      {"cast 99 writes ram_3d for the RAM profile",
       [] {
         // The fallback text belongs to the individual enumeration. The same 99 gives "ram_3d"
         // here and "unknown" for the GPU architecture in the next case, so one common default
         // would be wrong.
         VTrackDeviceRamProfile s;
         s.SetArchitecture(static_cast<VTrackDeviceRamProfile::EArchitecture>(99));
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"counter":"device_ram_profile","kingdom":"ram_3d"})"},
      {"cast 99 writes unknown for the GPU profile",
       [] {
         // The fallback in one property must not disturb another: the architecture falls back
         // under "kingdom" while the valid memory type keeps its own text under "class".
         VTrackDeviceGpuProfile s;
         s.SetArchitecture(static_cast<VTrackDeviceGpuProfile::EArchitecture>(99));
         s.SetVideoMemoryType(VTrackDeviceGpuProfile::EVideoMemoryType::Ram3d);
         return DataOf(s);
       },
       R"({"class":"ram_3d","clientDeviceTs":50,"counter":"device_gpu_profile","kingdom":"unknown"})"},
      {"guild currency writes rollup",
       [] {
         // The guild and player currency schemas spell the same state differently, "rollup" here
         // and "roll_up" in the next case. Merging the two enumerations would change the wire text
         // of one of them.
         VTrackGuildsUpdateGuildCurrency s;
         s.SetRollUpStatus(VTrackGuildsUpdateGuildCurrency::ERollUpStatus::Rollup);
         return DataOf(s);
       },
       R"({"class":"rollup","clientDeviceTs":50,"kingdom":"update_guild_currency"})"},
      {"player currency writes roll_up",
       [] {
         VTrackGuildsUpdatePlayerCurrency s;
         s.SetRollUpStatus(VTrackGuildsUpdatePlayerCurrency::ERollUpStatus::RollUp);
         return DataOf(s);
       },
       R"({"class":"roll_up","clientDeviceTs":50,"kingdom":"update_player_currency"})"},
      {"guild join with every shared property",
       [] {
         // The guild properties are spread over general-purpose keys: source to "counter",
         // environment to "attribute", member count to "genus", role and rank to "phylum", guild
         // id to "value". The types differ too, as the id 5 stays a number while the count 30
         // becomes the text "30".
         VTrackGuildsJoin s;
         s.SetGuildSource(VTrackGuildSource::Nakama);
         s.SetEnvironment(VTrackGuildEnvironment::Prod2);
         s.SetGuildId(5);
         s.SetMemberCount(30);
         s.SetRoleRank(VTrackGuildsRoleRank(VTrackGuildsRoleRank::GuildRole::Member, 2));
         return DataOf(s);
       },
       R"({"attribute":"prod2","clientDeviceTs":50,"counter":"nakama","genus":"30","kingdom":"join",)"
       R"("phylum":"MEMBER:2","value":5})"},
      {"guild target player without a value writes no family",
       [] {
         // A target player without a value adds no key. A rank of 0 is a real value, though, and
         // is written out as "SYSTEM:0".
         VTrackGuildsSystemBan s;
         s.SetTargetPlayer(std::nullopt);
         s.SetRoleRank(VTrackGuildsRoleRank(VTrackGuildsRoleRank::GuildRole::System, 0));
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"kingdom":"system_ban","phylum":"SYSTEM:0"})"},
      {"demographic channel from its three parts",
       [] {
         // The channel joins app id, surface and source location with underscores. The location is
         // set first here yet comes last in "A_S_external", so the text follows a fixed order and
         // not the order of the calls. The birth date is zero-padded to year, month and day.
         VTrackPlayerDemographics s;
         s.SetSourceLocation(VTrackPlayerDemographics::ESourceLocation::External);
         s.SetSourceAppId("A");
         s.SetSurfaceLocation("S");
         s.SetBirthDate(core::MakeDateTime(1990, 3, 7));
         return DataOf(s);
       },
       R"({"birthDate":"1990-03-07","channel":"A_S_external","clientDeviceTs":50})"},
      {"demographic channel gone once a part is empty; the invalid date writes nothing",
       [] {
         // The channel needs its parts to be non-empty, so with the surface cleared no "channel"
         // key appears. InvalidDate acts as the reset value for the birth date and removes the
         // date set just before it, leaving the stamp alone.
         VTrackPlayerDemographics s;
         s.SetSourceAppId("A");
         s.SetSurfaceLocation("S");
         s.SetSurfaceLocation("");
         s.SetBirthDate(core::MakeDateTime(1990, 3, 7));
         s.SetBirthDate(VTrackPlayerDemographics::InvalidDate);
         return DataOf(s);
       },
       R"({"clientDeviceTs":50})"},
      {"cold app load id not analytics-triggered puts Action under phylum",
       [] {
         // The constructor argument chooses the key for the action: false puts it under "phylum",
         // true under "kingdom" as in the next case. It therefore has to be right when the schema
         // is created.
         VTrackColdAppLoadId s(false);
         s.SetAction("OnStart");
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"counter":"cold_app_load_id","phylum":"OnStart"})"},
      {"warm app load id analytics-triggered puts Action under kingdom",
       [] {
         // Also shows that the load id is signed: -3 goes out unchanged as a number under "value".
         VTrackWarmAppLoadId s(true);
         s.SetAction("OnPause");
         s.SetWarmAppLoadId(-3);
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"counter":"warm_app_load_id","kingdom":"OnPause","value":-3})"},
      {"compliance success members write 0 and 1 as numbers",
       [] {
         // These members are written as the numbers 0 and 1, not as texts. The second schema
         // receives 99 and falls back to 1, so for this enumeration an unknown value reads as 1
         // and not as 0. The two objects are joined and compared as one text.
         VTrackComplianceAgeGateSubmit s;
         s.SetComplianceSuccess(VTrackComplianceAgeGateSubmit::EComplianceSuccess::ComplianceSuccess_0);
         VTrackComplianceAgeGateProfile p;
         p.SetComplianceSuccess(static_cast<VTrackComplianceAgeGateProfile::EComplianceSuccess>(99));
         return DataOf(s) + DataOf(p);
       },
       R"({"clientDeviceTs":50,"counter":"compliance_age_gate_submit","kingdom":"submit","value":0})"
       R"({"clientDeviceTs":50,"counter":"compliance_age_gate_profile","value":1})"},
      {"friend list recipients: an empty list is an empty array",
       [] {
         // A list that is set but empty still writes its key, with []. That keeps "no recipients"
         // distinct from "recipients not given", where the key is absent as in the catalogue row.
         VTrackFriendList s;
         s.SetRecipient(SchemaLongList{});
         s.SetGroup(VTrackFriendList::EGroup::Bond);
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"overrideKingdom":"bond","targetPlayerIds":[]})"},
      {"economy amounts as numbers, totals as decimal texts",
       [] {
         // The amount stays a number, while the starting balance -5 and the family 12 become the
         // texts "-5" and "12". The ending balance without a value writes no key.
         VTrackGameEconomy s;
         s.SetAmount(7);
         s.SetAggregateTotalStartingBalance(-5);
         s.SetAggregateTotalEndingBalance(std::nullopt);
         s.SetFamily(12);
         s.SetCurrencyFlow(VTrackGameEconomy::ECurrencyFlow::Mixed);
         return DataOf(s);
       },
       R"({"amount1":7,"clientDeviceTs":50,"currency3":"-5","currencyFlow":"mixed","family":"12"})"},
      {"cross-play subdivision from its enumeration",
       [] {
         // The member name and its text differ in form: WindowsStore is written as
         // "windows_store".
         VTrackGameEconomyXplay s;
         s.SetSubdivision(VTrackGameEconomyXplay::ESubdivision::WindowsStore);
         return DataOf(s);
       },
       R"({"clientDeviceTs":50,"subdivision":"windows_store"})"},
      {"enumeration texts keep their own case",
       [] {
         // Not all enumeration texts are lower case with underscores. "InMainMenu" and
         // "iOSCritical" must go out exactly so, and a general conversion to lower case would
         // break both.
         VTrackGamePerformance g;
         g.SetGamePhase(VTrackGamePerformance::EGamePhase::InMainMenu);
         VTrackPerformanceThermal t;
         t.SetThermalState(VTrackPerformanceThermal::EThermalState::IOSCritical);
         return DataOf(g) + DataOf(t);
       },
       R"({"class":"InMainMenu","clientDeviceTs":50,"counter":"count.game_performance"})"
       R"({"clientDeviceTs":50,"string1":"performance_thermal","string3":"iOSCritical"})"},
      {"a set timestamp replaces the construction stamp",
       [] {
         // Setting the time overwrites the 50 from construction, and the key appears once, with 9.
         // The empty channel is kept here, in line with the city above.
         VTrackPlayerAuth s;
         s.SetClientDeviceTs(9);
         s.SetChannel("");
         return DataOf(s);
       },
       R"({"channel":"","clientDeviceTs":9})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.data(), c.expected);
  }
}

// Lookups from text compare case-sensitively and report no error for unknown text; they return a
// default member instead. A caller therefore cannot tell from the result alone whether the text
// was recognized.
TEST_F(TrackSchemasTest, TextLookupsAreExactAndFallBackToMemberZero) {
  using Att = VTrackIosAppTrackingTransparencyEvent;
  EXPECT_EQ(Att::ConsentCaptureAuthStatus("authorized"),
            VTrackIosAttConsentCapture::EAttAuthStatus::Authorized);
  // One capital letter is enough to miss "authorized". The fallback is NotDetermined, so a
  // misspelt status does not turn into a grant of consent.
  EXPECT_EQ(Att::ConsentCaptureAuthStatus("Authorized"),
            VTrackIosAttConsentCapture::EAttAuthStatus::NotDetermined);
  EXPECT_EQ(Att::ConsentUpdateAuthStatus("restricted"),
            VTrackIosAttConsentUpdate::EAttAuthStatus::Restricted);
  EXPECT_EQ(Att::ConsentUpdateSurface("out_app"), VTrackIosAttConsentUpdate::EAttSurface::OutApp);
  // The fallback for surfaces is InApp. The capture and update events have separate enumerations
  // and lookups, so each needs its own check.
  EXPECT_EQ(Att::ConsentCaptureSurface("OUT_APP"), VTrackIosAttConsentCapture::EAttSurface::InApp);
  EXPECT_EQ(VTrackGuildEnumsHelper::ParseGuildEnvironment("prod2"), VTrackGuildEnvironment::Prod2);
  // "Prod2" misses "prod2" and becomes Dev, so an environment text in the wrong case is reported
  // as a different environment rather than rejected.
  EXPECT_EQ(VTrackGuildEnumsHelper::ParseGuildEnvironment("Prod2"), VTrackGuildEnvironment::Dev);
  EXPECT_EQ(VTrackGuildEnumsHelper::ParseGuildSource("nakama"), VTrackGuildSource::Nakama);
  // Empty text gets no special treatment and takes the same fallback as any unknown source.
  EXPECT_EQ(VTrackGuildEnumsHelper::ParseGuildSource(""), VTrackGuildSource::GuildsService);
  // The opposite direction has a default as well: the value 7 is converted to the text of the
  // fallback source, so an unknown number still gives a usable text.
  EXPECT_EQ(VTrackGuildEnumsHelper::ConvertGuildSource(static_cast<VTrackGuildSource>(7)), "guilds_service");
}

// Checks that a converted event is a snapshot of its schema, and that a schema may decline to
// produce an event at all.
TEST_F(TrackSchemasTest, ConversionsGiveIndependentEventsAndASocialWithoutDataGivesNone) {
  VTrackClientMake make;
  make.SetClientMake("acme");
  const TrackEventPtr first = make.ToTrackEvent();
  // Changing the schema after the first conversion is the point of the test. If the event shared
  // the schema's data, the first one would now read "other" instead of "acme".
  make.SetClientMake("other");
  const TrackEventPtr second = make.ToTrackEvent();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->SerializeData(), R"("clientDeviceTs":50,"counter":"client_make","kingdom":"acme")");
  EXPECT_EQ(second->SerializeData(), R"("clientDeviceTs":50,"counter":"client_make","kingdom":"other")");

  // This base schema gives no event until something has been set, so callers must expect null from
  // the conversion. Once recipients are added the event appears, with the ids in the given order
  // and the negative one kept as a number.
  VTrackSocial social("social.any", "1.0.0");
  EXPECT_EQ(social.ToTrackEvent(), nullptr);
  social.SetTargetPlayerIds(SchemaLongList{4, -2});
  EXPECT_EQ(DataOf(social), R"({"clientDeviceTs":50,"targetPlayerIds":[4,-2]})");
}

}  // namespace
}  // namespace kavrik::kit::track
