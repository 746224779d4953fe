// NativeMessageReceiver: the component on the scene object "VarloMobileAdsObject" to which the
// native ads SDK sends its callbacks, as (operation name, text) messages. It registers one method
// per message name and hands the text, with the message's type code, to the entry of the class
// concerned (the runner, the four ad types, the credit, the custom content loader), which parses
// it, finds the object it is about and raises its event.
//
// Ad messages are split at every ":", field 0 being the signed decimal hash of the native ad; a
// message for an ad that is gone is dropped with the class's warning (printed only while the
// ads Logger is enabled). A message that lacks a field of its format, or whose hash is not a
// decimal 32-bit integer, is logged as an error and raises nothing.
//
// The engine delivers the messages on the main thread, one at a time.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace kavrik::ads {

class NativeMessageReceiver : public platform::Component {
 public:
  NativeMessageReceiver();

 protected:
  void Awake() override;
};

}  // namespace kavrik::ads
