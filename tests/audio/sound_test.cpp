// The game's sounds: the synthesised buffers, the mixer's voices and panning, the events the game
// emits and how they are placed, and that sound never changes the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/mixer.h"
#include "audio/sound.h"
#include "audio/synth.h"
#include "automation/state_dump.h"
#include "world/camera.h"
#include "control/players.h"
#include "control/targeting.h"
#include "world/lifecycle.h"
#include "shell/frame.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "sim/weapons.h"
#include "world/unit_types.h"

namespace {

// Each index below kSoundCount is synthesised on its own here, without a bank. The sound number is
// added to every failure message, since one loop covers them all.
TEST(SynthTest, EveryBufferIsAudibleWithinFullScaleOfItsLengthAndTheSameEveryTime) {
  for (uint16_t sound = 0; sound < kSoundCount; ++sound) {
    const SoundBuffer buffer = SynthesiseSound(sound);
    ASSERT_EQ(static_cast<int>(buffer.size()), SoundLength(sound)) << sound;
    // More than a hundredth of a second of samples. This has to be an ASSERT: front() and back()
    // below need a buffer that is not empty.
    ASSERT_GT(buffer.size(), static_cast<size_t>(kSampleRate / 100)) << sound;
    int peak = 0;
    for (int16_t sample : buffer) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // Every sound peaks at the same level with headroom for the mix: at most 0.8 of full scale.
    EXPECT_NEAR(peak, 0.8 * 32767, 2) << sound;
    // No jump at either end, which would click.
    EXPECT_LT(std::abs(buffer.front()), 300) << sound;
    EXPECT_LT(std::abs(buffer.back()), 300) << sound;
    // A second synthesis must match sample for sample, so the synthesiser may not depend on
    // anything that changes between two calls.
    EXPECT_EQ(buffer, SynthesiseSound(sound)) << sound;
  }
}

// The list has to name every sound exactly once. A new kind, weapon sound or size class must be
// covered here too, or the count below no longer matches kSoundCount.
TEST(SynthTest, KindsAndVariantsHaveBuffersOfTheirOwn) {
  std::vector<uint16_t> seen;
  for (int weapon = 0; weapon < kWeaponSounds; ++weapon)
    seen.push_back(SoundIndex(SoundKind::WeaponFired, static_cast<uint8_t>(weapon)));
  for (SoundKind kind : {SoundKind::Blast, SoundKind::UnitDestroyed})
    for (int size = 0; size < kSizeClasses; ++size) seen.push_back(SoundIndex(kind, static_cast<uint8_t>(size)));
  for (SoundKind kind : {SoundKind::MeteorWarning, SoundKind::MeteorImpact, SoundKind::BuildComplete,
                         SoundKind::ResearchComplete, SoundKind::PlayerDefeated, SoundKind::ButtonClick,
                         SoundKind::NotEnoughMoney})
    seen.push_back(SoundIndex(kind, 0));
  std::vector<uint16_t> sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  // After sorting, equal indices would be neighbours, so finding no equal pair means no two sounds
  // share a buffer.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(static_cast<int>(seen.size()), kSoundCount);
  // No duplicates, kSoundCount entries and a largest index below kSoundCount together mean that
  // the indices fill 0..kSoundCount - 1 without a gap.
  EXPECT_LT(sorted.back(), kSoundCount);
  // A variant out of range is the kind's first sound, never a buffer past the bank.
  EXPECT_EQ(SoundIndex(SoundKind::Blast, 200), SoundIndex(SoundKind::Blast, 0));
}

class MixerTest : public ::testing::Test {
 protected:
  // The bank is built on the first call and then shared by the tests of this fixture. As a
  // function-local static it outlives the mixers that the tests make from it.
  static const SoundBank& Bank() {
    static const SoundBank bank = BuildSoundBank();
    return bank;
  }
  static uint16_t Click() { return SoundIndex(SoundKind::ButtonClick, 0); }
  static uint16_t Boom() { return SoundIndex(SoundKind::Blast, LargeSize); }
  // Peak of each channel over the next `frames` frames.
  static std::pair<int, int> Peaks(Mixer& mixer, size_t frames) {
    // The output is interleaved stereo, left at even and right at odd positions, so 4800 frames
    // need 9600 samples. Mixing also moves the voices forward, which is why some tests call this
    // only to let time pass.
    std::vector<int16_t> out(frames * 2);
    mixer.Mix(out);
    int left = 0, right = 0;
    for (size_t i = 0; i < frames; ++i) {
      left = std::max(left, std::abs(static_cast<int>(out[2 * i])));
      right = std::max(right, std::abs(static_cast<int>(out[2 * i + 1])));
    }
    return {left, right};
  }
};

TEST_F(MixerTest, PanningPlacesASoundLeftCentreOrRight) {
  struct Case {
    float pan;
    bool leftHeard, rightHeard;
  };
  for (const Case c : {Case{-1.0f, true, false}, Case{0.0f, true, true}, Case{1.0f, false, true}}) {
    // A new mixer for each case, so that no voice of the previous pan position is still sounding.
    Mixer mixer(Bank());
    mixer.Start({.Sound = Boom(), .Gain = 1.0f, .Pan = c.pan});
    const auto [left, right] = Peaks(mixer, 4800);
    // A peak of 100 out of 32767 is the line between heard and silent, so a trace of rounding in
    // the far channel would not count as sound.
    EXPECT_EQ(left > 100, c.leftHeard) << c.pan;
    EXPECT_EQ(right > 100, c.rightHeard) << c.pan;
    if (c.pan == 0.0f) {
      EXPECT_NEAR(left, right, 1);
    }
  }
}

TEST_F(MixerTest, AFullMixerGivesTheQuietestVoiceToALouderSoundAndDropsAQuieterOne) {
  Mixer mixer(Bank());
  // Twelve different sounds (the same one would be one voice, below).
  for (int voice = 0; voice < kVoiceCount; ++voice) {
    // Gains rise from 0.50 in steps of 0.01, so exactly one voice is the quietest and the next one
    // is at 0.51.
    mixer.Start({.Sound = static_cast<uint16_t>(voice), .Gain = 0.5f + 0.01f * static_cast<float>(voice), .Pan = 0});
  }
  EXPECT_EQ(mixer.ActiveVoices(), kVoiceCount);
  const uint16_t newcomer = kVoiceCount + 2;  // a sound none of the voices plays
  mixer.Start({.Sound = newcomer, .Gain = 0.1f, .Pan = 0});  // quieter than all: not started
  float quietest = 1.0f;
  for (int voice = 0; voice < kVoiceCount; ++voice) quietest = std::min(quietest, mixer.VoiceLoudness(voice));
  // Still 0.5: the newcomer at 0.1 has pushed nobody out.
  EXPECT_FLOAT_EQ(quietest, 0.5f);
  mixer.Start({.Sound = newcomer, .Gain = 0.9f, .Pan = 0});  // louder: takes the quietest voice
  EXPECT_EQ(mixer.ActiveVoices(), kVoiceCount);
  // Reset before the second search, because the 0.5 found earlier would otherwise remain the
  // minimum.
  quietest = 1.0f;
  float loudest = 0.0f;
  for (int voice = 0; voice < kVoiceCount; ++voice) {
    quietest = std::min(quietest, mixer.VoiceLoudness(voice));
    loudest = std::max(loudest, mixer.VoiceLoudness(voice));
  }
  // The voice at 0.50 is gone, which leaves 0.51 as the lowest, and the newcomer at 0.9 is now the
  // highest.
  EXPECT_FLOAT_EQ(quietest, 0.51f);
  EXPECT_FLOAT_EQ(loudest, 0.9f);
}

TEST_F(MixerTest, ASoundRestartedAtOnceIsOneVoiceAndALaterRestartIsAnother) {
  Mixer mixer(Bank());
  mixer.Start({.Sound = Boom(), .Gain = 0.4f, .Pan = 0});
  // Moves the first voice to one sample frame short of kRestartSamples, the last moment at which a
  // restart still joins it.
  Peaks(mixer, kRestartSamples - 1);
  mixer.Start({.Sound = Boom(), .Gain = 0.7f, .Pan = 0});  // the next frame's shot of the same gun
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  EXPECT_GT(mixer.VoiceLoudness(0), 0.65f);  // but as loud as the louder of the two
  // One more frame makes kRestartSamples since the first start. The next start gets a voice of its
  // own only if the joined start in between did not set the voice's age back to zero.
  Peaks(mixer, 1);
  mixer.Start({.Sound = Boom(), .Gain = 0.7f, .Pan = 0});
  EXPECT_EQ(mixer.ActiveVoices(), 2);
}

TEST_F(MixerTest, VoicesEndWithTheirSoundAndManyLoudOnesStayInsideFullScale) {
  Mixer mixer(Bank());
  mixer.Start({.Sound = Click(), .Gain = 1.0f, .Pan = 0});
  // Mixes exactly the length of the click. The voice must be free right after its last sample, not
  // only at the following mix.
  Peaks(mixer, static_cast<size_t>(SoundLength(Click())));
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(Peaks(mixer, 100), std::make_pair(0, 0));
  // Twelve loud voices sum far past full scale: the mix limits, it never wraps round to the
  // other sign (the crack of an integer overflow).
  for (int voice = 0; voice < kVoiceCount; ++voice) {
    mixer.Start({.Sound = static_cast<uint16_t>(voice), .Gain = 1.0f, .Pan = 0});
  }
  std::vector<int16_t> out(2400 * 2);
  mixer.Mix(out);
  int peak = 0;
  for (size_t i = 0; i < 2400; ++i) {
    // The unlimited sum of the voices at full gain, as a reference for the sign. A buffer that has
    // already ended adds nothing.
    double sum = 0;
    for (int voice = 0; voice < kVoiceCount; ++voice) {
      const SoundBuffer& buffer = Bank()[static_cast<size_t>(voice)];
      if (i < buffer.size()) sum += buffer[i];
    }
    // Wrapping would show as a changed sign: a sum of 40000 forced into 16 bits becomes 40000 -
    // 65536 = -25536. Sums near zero are left out, since rounding alone could change their sign.
    if (std::abs(sum) > 2000) {
      ASSERT_EQ(out[2 * i] > 0, sum > 0) << i;
    }
    peak = std::max(peak, std::abs(static_cast<int>(out[2 * i])));
  }
  // One voice alone peaks near 0.8 * 32767, about 26214, so a peak above 30000 shows that the
  // voices were really added together.
  EXPECT_GT(peak, 30000);
  Mixer muted(Bank());
  muted.SetVolume(0.0f);
  muted.Start({.Sound = Boom(), .Gain = 1.0f, .Pan = 0});
  EXPECT_EQ(Peaks(muted, 4800), std::make_pair(0, 0));
}

// Every test gets a newly started game, so changed money, units or pause state do not carry over.
// SoundOn has to be set, since nothing is emitted without it.
class SoundEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<Game>();
    StartUp(*game, 1);
    game->SoundOn = true;
  }
  std::vector<SoundKind> Kinds() const {
    std::vector<SoundKind> kinds;
    for (const SoundEvent& event : game->SoundEvents) kinds.push_back(event.Kind);
    return kinds;
  }
  // Sees only the events of the current list, which a new frame replaces. A test that spans
  // several frames must add up the counts after each RunFrame.
  int Count(SoundKind kind) const {
    return static_cast<int>(std::count_if(game->SoundEvents.begin(), game->SoundEvents.end(),
                                          [&](const SoundEvent& event) { return event.Kind == kind; }));
  }
  std::unique_ptr<Game> game;
};

TEST_F(SoundEventTest, NothingIsEmittedWithoutASoundDeviceOrWhilePaused) {
  game->SoundOn = false;
  EmitSound(*game, SoundKind::ButtonClick);
  EXPECT_TRUE(game->SoundEvents.empty());
  game->SoundOn = true;
  game->Paused = -1;
  EmitSoundAt(*game, SoundKind::Blast, Vec3{}, SmallSize);
  EXPECT_TRUE(game->SoundEvents.empty());
  game->Paused = 0;
  // With both conditions lifted the same call gets through, so the empty lists above were due to
  // the flags.
  EmitSound(*game, SoundKind::ButtonClick);
  EXPECT_EQ(Kinds(), std::vector<SoundKind>{SoundKind::ButtonClick});
  RunFrame(*game);  // a new frame starts a new list
  EXPECT_EQ(Count(SoundKind::ButtonClick), 0);
}

TEST_F(SoundEventTest, AFinishedBuildIsHeardOnceAndAStalledOneOnce) {
  OrderProduction(*game, 1, ScavengerType);
  int builds = 0;
  // The event list is read after each frame and the total must be one, so a finished build may not
  // be reported again in the frames that follow.
  for (int frame = 0; frame < 200; ++frame) {
    RunFrame(*game);
    builds += Count(SoundKind::BuildComplete);
  }
  EXPECT_EQ(builds, 1);
  // Too little money to complete the second build. The shortage must be reported once, not in each
  // of the 50 frames in which the build waits.
  game->Players[1].Money = 10;
  OrderProduction(*game, 1, ScavengerType);
  int shortages = 0;
  for (int frame = 0; frame < 50; ++frame) {
    RunFrame(*game);
    shortages += Count(SoundKind::NotEnoughMoney);
  }
  EXPECT_EQ(shortages, 1);
}

TEST_F(SoundEventTest, AShotIsHeardAsItIsFiredAndItsBlastWhereItLands) {
  const Vec3 core = game->Units[static_cast<size_t>(game->Players[1].CoreUnit)].Position;
  // Gunner and prey stand 150 world units apart along x and belong to different players.
  const int16_t gunner = SpawnUnit(*game, PlasmaTankType, Vec3{core.x + 100, core.y, 0}, 1);
  const int16_t prey = SpawnUnit(*game, PlasmaTankType, Vec3{core.x + 250, core.y, 0}, 2);
  game->Units[static_cast<size_t>(prey)].Order = Standing;
  SetTarget(*game, gunner, prey);
  game->Units[static_cast<size_t>(gunner)].Order = Attacking;
  std::vector<SoundKind> heard;
  for (int frame = 0; frame < 200 && heard.size() < 2; ++frame) {
    RunFrame(*game);
    for (const SoundEvent& event : game->SoundEvents) {
      // One frame can add more than one event, so the list may end with more than two entries;
      // only the first two are checked, in order.
      if (event.Kind == SoundKind::WeaponFired || event.Kind == SoundKind::Blast) heard.push_back(event.Kind);
    }
  }
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], SoundKind::WeaponFired);
  EXPECT_EQ(heard[1], SoundKind::Blast);
}

TEST_F(SoundEventTest, PlacedSoundsPanByColumnFadeWithDistanceAndMergePerSound) {
  // Ground points under the screen's centre and its left and right edges, and one far beyond it.
  auto ground = [&](float x, float y) {
    // The point goes in with screen coordinates and is overwritten with the ground point beneath
    // them.
    Vec3 point{x, y, 0};
    ScreenToGround(*game, point);
    return point;
  };
  const Vec3 centre = ground(400, 300), left = ground(20, 300), right = ground(780, 300);
  const Vec3 far{centre.x + 9000, centre.y + 9000, 0};
  game->SoundEvents.clear();
  // The three blasts differ in size and are therefore different sounds, so they cannot merge with
  // each other. The order of these calls is also the order of the cues checked below.
  EmitSoundAt(*game, SoundKind::Blast, left, SmallSize);
  EmitSoundAt(*game, SoundKind::Blast, right, MediumSize);
  EmitSoundAt(*game, SoundKind::Blast, far, LargeSize);
  EmitSound(*game, SoundKind::ButtonClick);
  // The far shot comes first on purpose: the shared cue must take gain and pan from the nearer
  // shot even though that one is emitted later.
  EmitSoundAt(*game, SoundKind::WeaponFired, far, CannonSound);
  EmitSoundAt(*game, SoundKind::WeaponFired, centre, CannonSound);
  std::vector<SoundCue> cues{{.Sound = 1, .Gain = 0.5f, .Pan = 0}};  // last frame's: replaced
  PlaceSounds(*game, cues);
  ASSERT_EQ(cues.size(), 4u);  // the far blast is too faint; the two shots are one cue
  EXPECT_LT(cues[0].Pan, -0.8f);
  EXPECT_GT(cues[1].Pan, 0.8f);
  // A blast near the screen's edge still has full gain; only its pan differs from one at the
  // centre.
  EXPECT_FLOAT_EQ(cues[0].Gain, 1.0f);
  EXPECT_EQ(cues[2].Sound, SoundIndex(SoundKind::ButtonClick, 0));
  EXPECT_FLOAT_EQ(cues[2].Pan, 0.0f);
  EXPECT_EQ(cues[3].Sound, SoundIndex(SoundKind::WeaponFired, CannonSound));
  EXPECT_FLOAT_EQ(cues[3].Gain, 1.0f);  // the nearer of the two shots
  EXPECT_NEAR(cues[3].Pan, 0.0f, 0.01f);
}

TEST(SoundDeterminismTest, AGameWithSoundOnPlaysExactlyAsOneWithout) {
  auto run = [](bool sound) {
    auto game = std::make_unique<Game>();
    StartUp(*game, 9);
    game->SoundOn = sound;
    OrderProduction(*game, 1, ScavengerType);
    OrderProduction(*game, 1, PlasmaTankType);
    std::vector<SoundCue> cues;
    for (int frame = 0; frame < 600; ++frame) {
      RunFrame(*game);
      // Placing is run as well as emitting, so a random draw or a write to the game in either step
      // would change the final hash. The comparison also relies on StateHash leaving out SoundOn,
      // which differs between the runs.
      if (sound) PlaceSounds(*game, cues);
    }
    return StateHash(*game);
  };
  EXPECT_EQ(run(true), run(false));
}

TEST(WeaponSoundTest, EachKindOfShotSoundsLikeItself) {
  auto game = std::make_unique<Game>();
  // The weapon types come first, because FillUnitTypes works out values from them.
  FillWeaponTypes(*game);
  auto of = [&](uint8_t type) {
    FillUnitTypes(*game);
    // Goes from the unit type to its weapon index and from there to the weapon's row, so the table
    // below also depends on which weapon each unit type carries.
    return WeaponSoundOf(game->WeaponTypes[game->UnitTypes[type].WeaponType]);
  };
  struct Case {
    uint8_t type;
    WeaponSound expected;
  };
  const Case cases[] = {
      {PlasmaTankType, PlasmaSound},    {PhantomType, PlasmaSound},    {HellbringerType, MissileSound},
      {DragonflyType, MissileSound},    {LongbowType, ArtillerySound}, {MantaType, ArtillerySound},
      {GaussPlatformType, CannonSound}, {FirestormType, CannonSound},  {LightningType, BeamSound},
      {ElectraType, BeamSound},         {HoverFortressType, ArcSound},
  };
  for (const Case& c : cases) EXPECT_EQ(of(c.type), c.expected) << game->UnitTypes[c.type].Name;
  // One sample value for each size class; the exact borders between the classes are not fixed by
  // this test.
  EXPECT_EQ(BlastSizeOf(0), SmallSize);
  EXPECT_EQ(BlastSizeOf(50), MediumSize);
  EXPECT_EQ(BlastSizeOf(500), LargeSize);
}

}  // namespace
