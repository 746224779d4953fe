// The mixer: groups and exposed parameters; a clip and a mixer loaded as data assets and played
// through a routed source.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "assets_test_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"

namespace kavrik::platform {
namespace {

using ::testing::HasSubstr;

// Adds nothing to the base but a suite name. The base supplies the engine, the loader and a
// playback log cleared around each test, which the routed-source test relies on when it reads the
// last entry.
class AudioMixerTest : public AssetsFixture {};

TEST_F(AudioMixerTest, ExposedParametersSetReadAndClear) {
  AudioMixer mixer("Mixer");
  mixer.ExposeParameter("MusicVolume", 0.0f);
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), 0.0f);
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), -80.0f);
  // Re-exposing changes the default, not the value set.
  mixer.ExposeParameter("MusicVolume", -10.0f);
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), -80.0f);
  // Clearing drops the set value of -80, which had hidden the new default, so the parameter now
  // reads -10.
  EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), -10.0f);

  // A parameter has to be exposed before use. For an unknown name set and clear return false, and
  // get returns nullopt rather than 0, which would be a valid value.
  EXPECT_FALSE(mixer.SetFloat("SfxVolume", -20.0f));
  EXPECT_EQ(mixer.GetFloat("SfxVolume"), std::nullopt);
  EXPECT_FALSE(mixer.ClearFloat("SfxVolume"));
  // NaN is refused and reported, and the value in force stays at -10.
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), -10.0f);
  EXPECT_THAT(ConsoleText(),
              HasSubstr("Error: AudioMixer \"Mixer\": nan is not a value for \"MusicVolume\""));
}

TEST_F(AudioMixerTest, GroupsKeepTheirOrderAndNamesAreUnique) {
  AudioMixer mixer("Mixer");
  const auto master = mixer.AddGroup("Master");
  const auto background = mixer.AddGroup("Background");
  const auto sfx = mixer.AddGroup("Sfx");
  // Adding a duplicate name warns and hands back the existing group, so the list below still has 3
  // entries and "Background" keeps index 1.
  EXPECT_EQ(mixer.AddGroup("Sfx"), sfx);
  EXPECT_THAT(ConsoleText(),
              HasSubstr("Warning: AudioMixer \"Mixer\": a group named \"Sfx\" exists already"));
  ASSERT_EQ(mixer.Groups().size(), 3u);
  EXPECT_EQ(mixer.Groups()[1], background);
  EXPECT_EQ(mixer.FindGroup("Master"), master);
  EXPECT_EQ(mixer.FindGroup("Voice"), nullptr);
}

TEST_F(AudioMixerTest, AClipAndAMixerLoadedByAddressPlayThroughARoutedSource) {
  auto mixer = std::make_shared<AudioMixer>("Mixer");
  mixer->AddGroup("Sfx");
  loader().RegisterAsset("Audio/Mixer", mixer);
  loader().RegisterAsset("Audio/ButtonClick", std::make_shared<AudioClip>("ButtonClick", 0.2));
  const auto mixerTask = loader().LoadAssetAsync<AudioMixer>(AssetReference("Audio/Mixer"));
  const auto clipTask = loader().LoadAssetAsync<AudioClip>(AssetReference("Audio/ButtonClick"));
  // Both loads finish within this one frame, so Result must not be read before it.
  engine().Step(0.1);

  auto* source = engine().CreateSceneObject("SFx Source").AddComponent<AudioSource>();
  // The group comes from the loaded mixer, and its name is what the playback log reports.
  source->SetOutputAudioMixerGroup(mixerTask.Result()->FindGroup("Sfx"));
  source->SetClip(clipTask.Result());
  source->Play();
  // The entry is read before more frames are stepped, because the end of the clip logs an event of
  // its own.
  const AudioEvent& played = AudioPlaybackLog::Instance().Entries().back();
  EXPECT_EQ(played.kind, AudioEventKind::Play);
  EXPECT_EQ(played.source, "SFx Source");
  EXPECT_EQ(played.clip, "ButtonClick");
  EXPECT_EQ(played.group, "Sfx");
  // A clip of 0.2 seconds lasts two frames of 0.1.
  Steps(2, 0.1);
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace kavrik::platform
