/*
 * Checks the sound stack from the bottom up: a mixer service that turns volumes into decibels and
 * plays through one music source and a pool of effect sources, a service that finds clips by sound
 * type in a catalogue, and a manager that gates both by stored switches. MakeService wires the
 * lower layers and waits for the catalogue, and tests of the manager hand it that service. Engine
 * time moves through Frame, so loads, clip ends and fades advance by exact steps. The engine,
 * asset loader, tween manager and audio manager are process-wide, so the fixture resets them for
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/audio/audio_catalog.h"
#include "app/audio/audio_manager.h"
#include "app/audio/audio_mixer_service.h"
#include "app/audio/audio_service.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "tests/app/prefs_test_support.h"

namespace kavrik::app::audio {
namespace {

using core::logging::LogLevel;
using platform::AssetLoader;
using platform::AssetReference;
using platform::AudioClip;

class AudioTest : public testing::PrefsFixture {
 protected:
  void SetUp() override {
    PrefsFixture::SetUp();
    platform::Engine::Instance().ResetForTests();
    AssetLoader::Instance().ResetForTests();
    platform::TweenManager::Instance().ResetForTests();
    // The manager takes its switches from stored preferences, so an instance left from an earlier
    // test would bring that test's settings along.
    AudioManager::ResetInstance();
    mixer_ = std::make_shared<platform::AudioMixer>("Master");
    mixer_->AddGroup("Background");
    mixer_->AddGroup("Sfx");
    mixer_->ExposeParameter("MusicVolume", 0);
    mixer_->ExposeParameter("SfxVolume", 0);
    for (const char* key : {"clip/lobby", "clip/click", "clip/timer"}) {
      // The click lasts 0.5 seconds and the other two clips 30, so music and the timer sound
      // outlast the few seconds a test steps through.
      AssetLoader::Instance().RegisterAsset(
          key, std::make_shared<AudioClip>(key, std::string(key) == "clip/click" ? 0.5 : 30.0));
    }
  }
  void TearDown() override {
    // The manager may still hold the raw service pointer a test gave it, and that component lives
    // on an engine object, so the manager goes before the engine is reset.
    AudioManager::ResetInstance();
    platform::Engine::Instance().ResetForTests();
    AssetLoader::Instance().ResetForTests();
    PrefsFixture::TearDown();
  }

  // The component belongs to its scene object, so callers get a plain pointer and must not delete
  // it. It is usable until the engine is reset.
  AudioMixerService* MakeMixerService(int poolSize) {
    return platform::Engine::Instance()
        .CreateSceneObject("AudioMixerService")
        .AddComponent<AudioMixerService>(mixer_, poolSize);
  }
  // An audio service whose catalogue is loaded (loads complete one per frame).
  AudioService* MakeService(int poolSize, std::vector<AudioCatalog::AudioClipItem> items = DefaultItems()) {
    mixerService_ = MakeMixerService(poolSize);
    catalog_ = std::make_shared<AudioCatalog>(std::move(items));
    auto* service = platform::Engine::Instance()
                        .CreateSceneObject("AudioService")
                        .AddComponent<AudioService>(mixerService_, catalog_);
    // Frames of zero length let loads move on while clips and fades stay at time zero. The limit
    // of 20 keeps a load that never ends from hanging the test.
    for (int i = 0; i < 20 && !catalog_->DownloadComplete(); ++i) Frame(0);
    return service;
  }
  // Static because MakeService uses it as a default argument, where no object is available to call
  // it on.
  static std::vector<AudioCatalog::AudioClipItem> DefaultItems() {
    return {{SoundType::LobbyBackground, AssetReference("clip/lobby")},
            {SoundType::ButtonClick, AssetReference("clip/click")},
            {SoundType::TimerAlmostOver, AssetReference("clip/timer")}};
  }
  void Frame(double dt) { platform::Engine::Instance().Step(dt); }

  std::shared_ptr<platform::AudioMixer> mixer_;
  // Set by MakeService alone; a test that calls MakeMixerService directly leaves this null and
  // uses the returned pointer.
  AudioMixerService* mixerService_ = nullptr;
  std::shared_ptr<AudioCatalog> catalog_;
};

// The expected values follow 80 * volume - 80 with the volume first held to 0..1: 0.25 gives 20 -
// 80 = -60, while 2 counts as 1 and gives 0.
TEST_F(AudioTest, VolumesGoToTheMixerInDecibels) {
  const struct {
    float volume;
    float decibels;
  } cases[] = {{-0.5f, -80}, {0, -80}, {0.25f, -60}, {0.5f, -40}, {1, 0}, {2, 0}};
  AudioMixerService* service = MakeMixerService(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_FLOAT_EQ(AudioMixerService::ToDecibels(c.volume), c.decibels);
    service->SetMusicVolume(c.volume);
    service->SetSfxVolume(c.volume);
    EXPECT_FLOAT_EQ(*mixer_->GetFloat("MusicVolume"), c.decibels);
    EXPECT_FLOAT_EQ(*mixer_->GetFloat("SfxVolume"), c.decibels);
    // The getter returns the volume as it was set, so -0.5 reads back as -0.5 although the mixer
    // received the value for 0.
    EXPECT_EQ(service->MusicVolume(), c.volume);
  }
}

TEST_F(AudioTest, TheMixerServiceBuildsItsSourcesOnlyWithAMixer) {
  AudioMixerService* service = MakeMixerService(3);
  ASSERT_NE(service->MusicSource(), nullptr);
  EXPECT_EQ(service->MusicSource()->GetSceneObject().Name(), "Music Source");
  EXPECT_FALSE(service->MusicSource()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(service->MusicSource()->OutputAudioMixerGroup()->Name(), "Background");
  ASSERT_EQ(service->Pool().size(), 3u);
  EXPECT_EQ(service->Pool()[0].source->GetSceneObject().Name(), "SFx Source");
  // "Background" is a real group of the mixer, yet effects may not use it; the refusal shows as id
  // 0.
  EXPECT_EQ(service->PlaySfx("Background", std::make_shared<AudioClip>("c", 1), 1, false), 0u)
      << "music is no track";

  auto* bare =
      platform::Engine::Instance().CreateSceneObject("Bare").AddComponent<AudioMixerService>(nullptr, 3);
  EXPECT_EQ(bare->MusicSource(), nullptr);
  EXPECT_TRUE(bare->Pool().empty());
  EXPECT_EQ(bare->PlaySfx("Sfx", std::make_shared<AudioClip>("c", 1), 1, false), 0u);
  // Nothing is checked afterwards: without a music source the call simply has to return.
  bare->PlayMusic(std::make_shared<AudioClip>("m", 1), 1);
}

TEST_F(AudioTest, EffectIdsStartAtOneNeverRepeatAndThePoolIsNeverCutShort) {
  AudioMixerService* service = MakeMixerService(2);
  const auto shortClip = std::make_shared<AudioClip>("short", 0.5);
  const auto loopClip = std::make_shared<AudioClip>("loop", 0.5);
  // The two clips have the same length, so the loop flag alone decides which source is freed
  // later.
  const std::uint64_t first = service->PlaySfx("Sfx", shortClip, 1, false);
  const std::uint64_t looping = service->PlaySfx("Sfx", loopClip, 1, true);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(looping, 2u);
  // Both items are busy, so the request is refused rather than taking over a playing source. None
  // of the four refusals here uses up an id, which is why the next accepted effect gets 3.
  EXPECT_EQ(service->PlaySfx("Sfx", shortClip, 1, false), 0u) << "full pool";
  EXPECT_EQ(service->PlaySfx("Nope", shortClip, 1, false), 0u);
  EXPECT_EQ(service->PlaySfx("Sfx", nullptr, 1, false), 0u);
  EXPECT_EQ(service->PlaySfx("Sfx", shortClip, 0, false), 0u);
  EXPECT_EQ(service->Pool()[0].source->OutputAudioMixerGroup()->Name(), "Sfx");

  // Four steps of 0.25 make one second, well past the 0.5 second clips.
  for (int i = 0; i < 4; ++i) Frame(0.25);
  EXPECT_FALSE(service->Pool()[0].IsPlaying) << "freed after its clip's length";
  EXPECT_TRUE(service->Pool()[1].IsPlaying) << "a looping effect keeps its source";
  EXPECT_TRUE(service->Pool()[1].source->IsPlaying());
  const std::uint64_t third = service->PlaySfx("Sfx", shortClip, 1, false);
  EXPECT_EQ(third, 3u);
  service->StopSfx(first);  // stale: the item now plays effect 3
  EXPECT_TRUE(service->Pool()[0].IsPlaying);
  // Unlike the stale id above, this one still matches its item, so the source is stopped, its
  // object deactivated and its clip released.
  service->StopSfx(looping);
  EXPECT_FALSE(service->Pool()[1].IsPlaying);
  EXPECT_FALSE(service->Pool()[1].source->GetSceneObject().ActiveSelf());
  EXPECT_EQ(service->Pool()[1].source->Clip(), nullptr);
}

TEST_F(AudioTest, MusicIsNotRestartedForTheSameTypeAndFadesOutWhenStopped) {
  AudioService* service = MakeService(2);
  AudioMixerService& mixer = *mixerService_;
  service->PlayMusic(SoundType::LobbyBackground);
  ASSERT_TRUE(mixer.MusicSource()->IsPlaying());
  Frame(1);
  const double playedFor = mixer.MusicSource()->Time();
  EXPECT_GT(playedFor, 0);
  service->PlayMusic(SoundType::LobbyBackground);
  EXPECT_EQ(mixer.MusicSource()->Time(), playedFor) << "not restarted";

  // The service forgets the current music at once, while the source plays on with falling volume
  // until the 2 second fade ends. The steps of 1 and 1.1 seconds look at it midway and just after
  // the end.
  service->StopMusic(true, 2.0f);
  EXPECT_FALSE(service->CurrentPlayingMusic());
  Frame(1);
  EXPECT_TRUE(mixer.MusicSource()->IsPlaying());
  EXPECT_LT(mixer.MusicSource()->Volume(), 1.0f);
  Frame(1.1);
  EXPECT_FALSE(mixer.MusicSource()->IsPlaying());
  EXPECT_FALSE(mixer.MusicSource()->GetSceneObject().ActiveSelf());

  // As the type was forgotten on stopping, the same music may start again. It must begin at time 0
  // with full volume, not with what the fade left behind.
  service->PlayMusic(SoundType::LobbyBackground);
  EXPECT_TRUE(mixer.MusicSource()->IsPlaying());
  EXPECT_EQ(mixer.MusicSource()->Time(), 0);
  EXPECT_EQ(mixer.MusicSource()->Volume(), 1.0f);
}

TEST_F(AudioTest, TheManagerFollowsTheStoredSwitches) {
  auto store = Open();
  // Written before the manager is first created, so that it finds the value. The other two
  // switches are not stored and read as on.
  store->SetBool(AudioManager::PrefKeyMusicOn, false);
  AudioService* service = MakeService(2);
  AudioManager& manager = AudioManager::Instance();
  manager.SetAudioService(service);
  EXPECT_TRUE(manager.IsSoundOn());
  EXPECT_FALSE(manager.IsMusicOn());
  EXPECT_TRUE(manager.IsVibrationOn());

  manager.CheckInitialMusicSetting();
  manager.PlayMusic(SoundType::LobbyBackground);
  EXPECT_FALSE(mixerService_->MusicSource()->IsPlaying()) << "music is off";
  // Music off does not keep StopMusic from stopping what plays.
  service->PlayMusic(SoundType::LobbyBackground);
  manager.StopMusic(false);
  EXPECT_FALSE(mixerService_->MusicSource()->IsPlaying());

  const std::uint64_t timer = manager.PlaySfx(SoundType::TimerAlmostOver, true);
  EXPECT_EQ(timer, 1u);
  manager.StopSfx(timer);
  EXPECT_FALSE(mixerService_->Pool()[0].IsPlaying);
  manager.SetSoundOn(false);
  EXPECT_EQ(manager.PlaySfx(SoundType::ButtonClick, false), 0u);

  // The arguments are sound, vibration and music, in that order, as the reads below show. Each
  // read passes the opposite value as its default, so a switch that was never stored would fail
  // the check.
  manager.SetSettings(false, false, true);
  // The store is closed and opened again so that the values come from what was saved.
  store.reset();
  store = Open();
  EXPECT_FALSE(store->GetBool(AudioManager::PrefKeySoundOn, true));
  EXPECT_FALSE(store->GetBool(AudioManager::PrefKeyVibrationOn, true));
  EXPECT_TRUE(store->GetBool(AudioManager::PrefKeyMusicOn, false));
  const auto messages = capture_->Messages();
  // The request is logged even though music was off and nothing played.
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "[AudioManager]::PlayMusic: SoundType=LobbyBackground IsSoundOn=True"),
            messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "[AudioManager]::PlaySfx: SoundType=TimerAlmostOver Loop=True IsSoundOn=True"),
            messages.end());
}

TEST_F(AudioTest, TurningMusicOffFadesItOut) {
  AudioService* service = MakeService(1);
  AudioManager& manager = AudioManager::Instance();
  manager.SetAudioService(service);
  // With no stored switch music counts as on, so this call starts it.
  manager.CheckInitialMusicSetting();
  ASSERT_TRUE(mixerService_->MusicSource()->IsPlaying());
  manager.SetMusicOn(false);
  Frame(2.1);
  EXPECT_FALSE(mixerService_->MusicSource()->IsPlaying());
}

TEST_F(AudioTest, TheCatalogRetriesLoadsKeepsTheFirstOfARepeatedTypeAndWarnsOfMissingClips) {
  // The last argument is the number of failures before loads succeed. Three still leave the fourth
  // attempt to succeed, while four use up every attempt.
  AssetLoader::Instance().SetLoadFailure(AssetReference("clip/click"), "flaky", 3);
  AssetLoader::Instance().SetLoadFailure(AssetReference("clip/timer"), "gone", 4);
  auto items = DefaultItems();
  items.push_back({SoundType::ButtonClick, AssetReference("clip/lobby")});
  AudioService* service = MakeService(2, items);
  ASSERT_TRUE(catalog_->DownloadComplete());
  EXPECT_EQ(catalog_->GetAudioClip(SoundType::ButtonClick)->Name(), "clip/click")
      << "third failure, fourth attempt";
  EXPECT_EQ(catalog_->GetAudioClip(SoundType::TimerAlmostOver), nullptr) << "given up after four failures";
  EXPECT_EQ(MessagesAt(LogLevel::Error).back(),
            "[AudioCatalog]::PrepareCatalog: SoundType=ButtonClick is listed more than once; the first entry "
            "is kept");
  // Drops the messages from loading, so the exact list below holds just the two play requests.
  capture_->Clear();
  EXPECT_EQ(service->PlaySfx(SoundType::TimerAlmostOver, true), 0u);
  // This type has no catalogue entry at all, whereas the timer's entry failed to load; both end in
  // the same kind of warning.
  service->PlayMusic(SoundType::PlayersWin);
  EXPECT_FALSE(service->CurrentPlayingMusic());
  EXPECT_EQ(MessagesAt(LogLevel::Warn),
            (std::vector<std::string>{"[AudioService]::PlaySfx: SoundType=TimerAlmostOver is null!",
                                      "[AudioService]::PlayMusic: SoundType=PlayersWin is null!"}));
}

}  // namespace
}  // namespace kavrik::app::audio
