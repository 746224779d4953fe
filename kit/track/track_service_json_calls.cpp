// The single-call operations of TrackServiceJson: each writes its members with the track
// utilities and posts them through ServiceCall (or MessageCall for the message family).
#include "kit/track/track_service_json.h"

#include "core/result/preconditions.h"
#include "core/util/time_util.h"
#include "kit/common/service_session.h"
#include "kit/track/track_enums.h"
#include "kit/track/track_service_constants.h"
#include "kit/track/track_service_json_support.h"
#include "kit/track/track_utils.h"

namespace kavrik::kit::track {

// The names the parts share (track_service_json_support.h).
using namespace track_service_json;

// Every operation of the table: the widest form writes the members of its writer, the identity
// and "appLoadId", and posts them as its Posted kind says; a narrower form passes the missing
// arguments on as absent, an integer form widens to the double one.
#define TRACK_OPERATION(Name, Factory, Writer, Form, Queued, Trace, Posted, Path, JsonTrace, Fields) \
  TRACK_FORWARD(TrackServiceJson::ResultTask, TrackServiceJson, Name, Form, Fields)                  \
  TrackServiceJson::ResultTask TrackServiceJson::Name(TRACK_MAIN_PARAMS(Form, Fields)) {             \
    TRACK_KIND(TRACK_POSTED_##Posted, Name, Writer, Path, JsonTrace, Fields)                         \
  }
#define TRACK_POSTED_Plain TRACK_POST_PLAIN, ()
#define TRACK_POSTED_Guarded(check) TRACK_POST_GUARDED, (check)
#define TRACK_POSTED_Message(identity) TRACK_POST_MESSAGE, (identity)
#define TRACK_POSTED_MessageFrom(field, identity) TRACK_POST_MESSAGE_FROM, (field, identity)
#define TRACK_POST_WRITER(Writer, Fields) \
  [&](JsonFragment& request) { return TrackUtils::Writer(request, TRACK_ARGS(Fields)); }
#define TRACK_POST_PLAIN(with, Name, Writer, Path, JsonTrace, Fields) \
  return ServiceCall(TrackApi::Name, Path, JsonTrace, TRACK_POST_WRITER(Writer, Fields));
#define TRACK_POST_GUARDED(check, Name, Writer, Path, JsonTrace, Fields) \
  if (!(check)) return PreconditionFailedTask();                         \
  TRACK_POST_PLAIN(~, Name, Writer, Path, JsonTrace, Fields)
#define TRACK_POST_MESSAGE(identity, Name, Writer, Path, JsonTrace, Fields)              \
  return MessageCall(TrackApi::Name, Path, JsonTrace, TRACK_POST_WRITER(Writer, Fields), \
                     [&](JsonFragment& request) { return identity; });
// The inner writer's parameter is named as the field it stands for, so that the row's arguments
// pass the sender with the session's player in place of an absent one.
#define TRACK_POST_MESSAGE_FROM(with, Name, Writer, Path, JsonTrace, Fields) \
  return MessageCall(                                                        \
      TrackApi::Name, Path, JsonTrace,                                       \
      [&](JsonFragment& request) {                                           \
        return [&](const OptPid& TRACK_FIRST with) {                         \
          return TrackUtils::Writer(request, TRACK_ARGS(Fields));            \
        }(TRACK_FIRST with ? TRACK_FIRST with : SessionPlayerId());          \
      },                                                                     \
      [&](JsonFragment& request) { return TRACK_SECOND with; });
#include "kit/track/track_operations.inc"
#undef TRACK_OPERATION

// --- the message family ---

OptPid TrackServiceJson::SessionPlayerId() const {
  const auto session = serviceClient_->Session();
  return session && session->HasPlayerId() ? OptPid(session->PlayerId()) : OptPid();
}

bool TrackServiceJson::WriteSessionMembers(JsonFragment& request,
                                           std::initializer_list<std::string_view> members,
                                           std::string_view prefix) {
  const auto session = serviceClient_->Session();
  if (session == nullptr) return false;
  for (std::string_view member : members) {
    if (member == K::Vid) {
      const std::string vid =
          session->HasPlayerId() ? session->PlayerId().ToString() : session->Vid().ToString();
      request.Put(K::Vid, std::string_view(vid));
    } else if (member == K::ClientId) {
      request.Put(K::ClientId, std::string_view(std::to_string(deviceInfo_->GetClientId())));
    } else if (member == K::OverrideSnid) {
      request.Put(K::OverrideSnid, std::string_view("18"));
    } else if (member == "PrimarySn") {
      request.Put(std::string(prefix) + "PrimarySn", static_cast<std::int32_t>(session->Snid()));
    } else if (member == "PrimaryVid") {
      request.Put(std::string(prefix) + "PrimaryVid", session->Vid().Value());
    }
  }
  return true;
}

}  // namespace kavrik::kit::track
