// Audio sources: playing for a clip's length of frames, looping, one-shots, pause and stop, what
// refuses to play, play-on-awake, and cloning.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets_test_fixture.h"
#include "platform/assets/clone.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_time.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Time moves only when a test steps the engine, so positions and end frames are exact. The tests
// set up a source, step frames of a chosen length, then compare the source's state with the
// playback log.
class AudioSourceTest : public AssetsFixture {
 protected:
  // Play-on-awake is on by default. It is switched off here so that enabling or activating a
  // source starts no sound, and the log holds just the plays a test asks for.
  AudioSource& MakeSource(const std::string& name = "Source") {
    auto* source = engine().CreateSceneObject(name).AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return *source;
  }

  static std::shared_ptr<AudioClip> Clip(double seconds, std::string name = "Clip") {
    return std::make_shared<AudioClip>(std::move(name), seconds);
  }

  // "<kind> <clip>@<frame>" for each logged event.
  static std::vector<std::string> Events() {
    // Events logged in the same frame keep their order in the list, so the tests can compare
    // sequences as well as frame numbers.
    std::vector<std::string> events;
    for (const AudioEvent& e : AudioPlaybackLog::Instance().Entries())
      events.push_back(std::string(ToString(e.kind)) + " " + e.clip + "@" + std::to_string(e.frame));
    return events;
  }
};

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthOfFrames) {
  // The clip plays through framesToEnd - 1 frames and ends in the next one. That count is the
  // length divided by frame times pitch, rounded up.
  struct Case {
    const char* name;
    double length;
    double frame;
    float pitch;
    double timeScale;
    int framesToEnd;
  };
  // For example, 0.5 / 0.2 is 2.5, so the clip ends in frame 3, and 1.0 / (0.25 * 2) ends in frame
  // 2. Ten additions of 0.1 give slightly less than 1.0 in floating point, so a strict comparison
  // with the length would need an eleventh frame. A time scale of 0 still ends in frame 4, since
  // audio follows unscaled time.
  const std::vector<Case> cases = {
      {"quarter-second frames", 1.0, 0.25, 1.0f, 1.0, 4},
      {"tenth-second frames sum short of 1 by rounding", 1.0, 0.1, 1.0f, 1.0, 10},
      {"frames overshoot the end", 0.5, 0.2, 1.0f, 1.0, 3},
      {"double pitch halves it", 1.0, 0.25, 2.0f, 1.0, 2},
      {"the time scale does not slow sound", 1.0, 0.25, 1.0f, 0.0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Frame numbers start again for each case, which is what lets the frame of the End event equal
    // framesToEnd.
    engine().ResetForTests();
    Time::Instance().SetTimeScale(c.timeScale);
    AudioSource& source = MakeSource();
    source.SetClip(Clip(c.length));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Steps(c.framesToEnd - 1, c.frame);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(source.Time(), 0.0);
    engine().Step(c.frame);
    EXPECT_FALSE(source.IsPlaying());
    // A clip that ends by itself also rewinds to 0, the same position that Stop leaves.
    EXPECT_EQ(source.Time(), 0.0);
    const AudioEvent& last = AudioPlaybackLog::Instance().Entries().back();
    EXPECT_EQ(last.kind, AudioEventKind::End);
    EXPECT_EQ(last.frame, static_cast<std::uint64_t>(c.framesToEnd));
  }
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlaysOn) {
  AudioSource& source = MakeSource();
  source.SetClip(Clip(1.0));
  source.SetLoop(true);
  source.Play();
  // Ten frames of 0.25 make 2.5 seconds, which is two full passes of the 1-second clip plus 0.5.
  // Wrapping logs neither an End nor a new Play.
  Steps(10, 0.25);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
  EXPECT_THAT(Events(), ElementsAre("Play Clip@0"));
}

TEST_F(AudioSourceTest, PlayRestartsAndPlayingCountsFromTheNextFrame) {
  AudioSource& source = MakeSource();
  source.SetClip(Clip(1.0));
  source.Play();
  Steps(3, 0.25);
  // Play on a playing source starts over from 0 and logs a second Play without a Stop. The clip
  // then needs four more frames, so it ends in frame 7 instead of 4.
  source.Play();
  EXPECT_EQ(source.Time(), 0.0);
  Steps(3, 0.25);
  EXPECT_TRUE(source.IsPlaying());
  engine().Step(0.25);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_THAT(Events(), ElementsAre("Play Clip@0", "Play Clip@3", "End Clip@7"));
}

// Plays a source from its Update, which runs before the source's own Update in the same frame.
class Player : public Component {
 public:
  // Not owned. It must be set before the first step, because Update dereferences it in frame 1.
  AudioSource* source = nullptr;

 protected:
  void Update() override {
    // The check limits this to one call; playing in every frame would restart the clip each time.
    if (Time::Instance().FrameCount() == 1) source->Play();
  }
};

TEST_F(AudioSourceTest, ASourcePlayedDuringAFrameStartsCountingInTheNextOne) {
  auto* player = engine().CreateSceneObject("Player").AddComponent<Player>();
  AudioSource& source = MakeSource();
  source.SetClip(Clip(1.0));
  player->source = &source;
  // Play happens inside frame 1, and the source's own Update later in that frame must not count
  // the 0.25 seconds. The position therefore stays 0 until the second step brings it to 0.25.
  engine().Step(0.25);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
  engine().Step(0.25);
  EXPECT_DOUBLE_EQ(source.Time(), 0.25);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
  AudioSource& source = MakeSource();
  source.SetVolume(0.5f);
  // The one-shot's scale multiplies the source volume, so 0.5 * 0.5 is logged as 0.25. A one-shot
  // neither sets the source's clip nor makes IsPlaying true.
  source.PlayOneShot(Clip(0.5, "Click"), 0.5f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Clip(), nullptr);
  ASSERT_EQ(source.OneShots().size(), 1u);
  EXPECT_FLOAT_EQ(AudioPlaybackLog::Instance().Entries().back().volume, 0.25f);

  source.SetClip(Clip(2.0, "Music"));
  source.Play();
  source.PlayOneShot(Clip(0.5, "Click"));
  // No frame has passed since the first click, so both half-second clicks end together in frame 2
  // while the 2-second music goes on.
  Steps(2, 0.25);
  EXPECT_THAT(source.OneShots(), IsEmpty());
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_THAT(Events(), ElementsAre("PlayOneShot Click@0", "Play Music@0", "PlayOneShot Click@0",
                                    "End Click@2", "End Click@2"));

  // Stop ends the one-shots with the clip.
  source.PlayOneShot(Clip(0.5, "Click"));
  source.Stop();
  EXPECT_THAT(source.OneShots(), IsEmpty());
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopResetsIt) {
  AudioSource& source = MakeSource();
  source.SetClip(Clip(1.0));
  source.Play();
  Steps(2, 0.25);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  // Frames pass but the paused position does not move. They still count in the log, so UnPause
  // appears at frame 2 + 4 = 6.
  Steps(4, 0.25);
  EXPECT_DOUBLE_EQ(source.Time(), 0.5);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  engine().Step(0.25);
  EXPECT_DOUBLE_EQ(source.Time(), 0.75);
  source.Stop();
  EXPECT_EQ(source.Time(), 0.0);
  EXPECT_FALSE(source.IsPlaying());
  source.Stop();  // nothing left to stop: not logged again
  EXPECT_THAT(Events(), ElementsAre("Play Clip@0", "Pause Clip@2", "UnPause Clip@6", "Stop Clip@7"));
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourceDoesNotPlayAndDisablingStopsIt) {
  AudioSource& source = MakeSource();
  source.SetClip(Clip(1.0));
  source.SetEnabled(false);
  // A refused Play warns and leaves no entry in the log; the two Play events expected at the end
  // come from the later calls.
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_THAT(ConsoleText(), HasSubstr("Warning: AudioSource.Play refused: kavrik::platform::AudioSource on "
                                       "scene object \"Source\" is disabled or inactive"));
  source.SetEnabled(true);
  source.Play();
  // Deactivating the scene object stops its source just as disabling the component would, and a
  // Stop is logged.
  source.GetSceneObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());

  // Changing the clip stops the old one too.
  source.GetSceneObject().SetActive(true);
  source.Play();
  // The Stop is logged under the old clip's name, "Clip", and the new clip does not start by
  // itself.
  source.SetClip(Clip(1.0, "Other"));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_THAT(Events(), ElementsAre("Play Clip@0", "Stop Clip@0", "Play Clip@0", "Stop Clip@0"));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
  // The builder leaves play-on-awake at its default, so the instantiated source starts without a
  // call to Play.
  loader().RegisterPrefab("Jingle", [](SceneObject& root) {
    root.AddComponent<AudioSource>()->SetClip(std::make_shared<AudioClip>("Jingle", 1.0));
  });
  const auto task = loader().InstantiateAsync(AssetReference("Jingle"));
  engine().Step(0.1);
  auto& source = *task.Result().Get()->GetComponent<AudioSource>();
  EXPECT_TRUE(source.PlayOnAwake());
  EXPECT_TRUE(source.IsPlaying());

  source.GetSceneObject().SetActive(false);
  // Changed while the object is inactive, so the activation that follows finds the setting off and
  // stays silent.
  source.SetPlayOnAwake(false);
  source.GetSceneObject().SetActive(true);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SettingsAreClampedAndTheCloneTakesThemButNotThePlayback) {
  AudioSource& source = MakeSource();
  auto mixer = std::make_shared<AudioMixer>("Mixer");
  source.SetClip(Clip(1.0));
  // Volume is kept within 0 to 1 and pitch does not go below -3, so 1.5 becomes 1 and -7 becomes
  // -3. Out-of-range values are clamped, not refused.
  source.SetVolume(1.5f);
  source.SetPitch(-7.0f);
  source.SetLoop(true);
  source.SetMute(true);
  source.SetOutputAudioMixerGroup(mixer->AddGroup("Sfx"));
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
  EXPECT_FLOAT_EQ(source.Pitch(), -3.0f);
  source.SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
  // The position is limited to the clip's length, so 5.0 becomes 1.0.
  source.SetTime(5.0);
  EXPECT_DOUBLE_EQ(source.Time(), 1.0);
  source.Play();
  engine().Step(0.1);

  // The copy points to the same clip and keeps the routing, but starts stopped at position 0
  // although the original is playing.
  SceneObject* copy = Clone(source.GetSceneObject());
  const auto& copied = *copy->GetComponent<AudioSource>();
  EXPECT_EQ(copied.Clip(), source.Clip());
  EXPECT_TRUE(copied.Loop());
  EXPECT_TRUE(copied.Mute());
  EXPECT_FLOAT_EQ(copied.Pitch(), -3.0f);
  EXPECT_EQ(copied.OutputAudioMixerGroup()->Name(), "Sfx");
  EXPECT_FALSE(copied.IsPlaying());
  EXPECT_EQ(copied.Time(), 0.0);

  // The setters above log nothing, so the first entry is the Play. It carries the group and the
  // mute flag: a muted source still plays and is logged.
  const AudioEvent& played = AudioPlaybackLog::Instance().Entries().front();
  EXPECT_EQ(played.group, "Sfx");
  EXPECT_TRUE(played.muted);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndTheLogIsBounded) {
  AudioListener::Instance().SetVolume(2.0f);
  EXPECT_FLOAT_EQ(AudioListener::Instance().Volume(), 1.0f);
  AudioListener::Instance().SetVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::Instance().Volume(), 0.25f);

  AudioSource& source = MakeSource();
  // No frame is stepped, so no End events join the count. With 5 entries too many, Shot0 to Shot4
  // are dropped and Shot5 becomes the oldest.
  for (std::size_t i = 0; i < AudioPlaybackLog::kCapacity + 5; ++i)
    source.PlayOneShot(Clip(1.0, "Shot" + std::to_string(i)));
  const auto& entries = AudioPlaybackLog::Instance().Entries();
  EXPECT_EQ(entries.size(), AudioPlaybackLog::kCapacity);
  EXPECT_EQ(entries.front().clip, "Shot5");
}

}  // namespace
}  // namespace kavrik::platform
