// The effect modules on the camera: how long they run, restarts, switching off, their events, the curves
// their parameters follow, the shake's strength, missing shaders and reduced motion.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/basic_effect.h"
#include "effects/colour_sep_effect.h"
#include "effects/desaturation.h"
#include "effects/dodge_zoom_effect.h"
#include "effects/greyscale.h"
#include "effects/shake_effect.h"
#include "effects/white_effect.h"
#include "effects/white_fade_effect.h"
#include "effects_fixture.h"
#include "platform/gfx/colour_kernels.h"
#include "platform/gfx/resample_kernels.h"

namespace borvak::effects_test {
namespace {

// The handlers keep this object's address, so a Counts must stay where it is after Listen and must
// live as long as the module can raise either event.
struct Counts {
  int starts = 0, ends = 0;
  void Listen(EffectModule& m) {
    m.effectStart.Subscribe([this] { ++starts; });
    m.effectEnd.Subscribe([this] { ++ends; });
  }
};

class EffectModuleTest : public EffectsTest {
 protected:
  // The parameter the module's material would be drawn with this frame; NAN while it passes the frame.
  static float Drawn(EffectModule& m, std::uint32_t id) {
    // EffectMaterial is null while the module is off or passes the frame, unlike CurrentMaterial,
    // which other tests here read while the module is off. NAN compares false with everything, so
    // EXPECT_NEAR fails on a passed frame instead of taking it for a parameter of 0.
    const Material* mat = m.EffectMaterial();
    return mat ? mat->GetFloat(id) : NAN;
  }
};

TEST_F(EffectModuleTest, ModulesStartOffAndATimedRunLastsTheirLength) {
  struct Case {
    std::string name;
    std::function<EffectModule*(EffectModuleTest&)> make;
    float length;
  };
  // The lengths are the modules' defaults except where a setup sets one. The setup runs before the
  // creation hook, so the hook sees the changed field.
  const std::vector<Case> cases = {
      {"BasicEffect", [](EffectModuleTest& t) { return t.Add<BasicEffect>(nullptr, [](BasicEffect& b) { b.shader = "Greyscale"; }); }, 1.0f},
      {"Greyscale", [](EffectModuleTest& t) { return t.Add<Greyscale>(); }, 1.0f},
      {"WhiteEffect", [](EffectModuleTest& t) { return t.Add<WhiteEffect>(); }, 0.05f},
      {"WhiteFadeEffect", [](EffectModuleTest& t) { return t.Add<WhiteFadeEffect>(nullptr, [](WhiteFadeEffect& w) { w.effectLength = 0.3f; }); }, 0.3f},
      {"ColourSepEffect", [](EffectModuleTest& t) { return t.Add<ColourSepEffect>(); }, 0.05f},
      {"Desaturation", [](EffectModuleTest& t) { return t.Add<Desaturation>(); }, 0.25f},
      {"DodgeZoomEffect", [](EffectModuleTest& t) { return t.Add<DodgeZoomEffect>(); }, 0.15f},
      {"ShakeEffect", [](EffectModuleTest& t) { return t.Add<ShakeEffect>(); }, 0.1f},
      // A length of 0 keeps the module's own.
      {"ShakeEffect with length 0", [](EffectModuleTest& t) { return t.Add<ShakeEffect>(nullptr, [](ShakeEffect& s) { s.effectLength = 0; }); }, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already called SetUp once for the test. Calling the pair again for every case
    // gives it a fresh world and camera, so no module of an earlier case is left to run or draw.
    SetUp();
    EffectModule* m = c.make(*this);
    EXPECT_FALSE(m->Enabled());
    EXPECT_TRUE(m->Supported());
    EXPECT_FLOAT_EQ(m->EffectLength(), c.length);
    EXPECT_EQ(m->EffectMaterial(), nullptr);
    Counts n;
    n.Listen(*m);
    m->TimedEffect();
    EXPECT_TRUE(m->Enabled());
    EXPECT_TRUE(m->Running());
    EXPECT_NE(m->EffectMaterial(), nullptr);
    // The two steps straddle the end: 0.99 of the length, then 0.02 more. For Desaturation that is
    // 0.2475 s and then 0.2525 s against a length of 0.25 s.
    Advance(c.length * 0.99f);
    EXPECT_TRUE(m->Running());
    Advance(c.length * 0.02f);
    EXPECT_FALSE(m->Running());
    EXPECT_FALSE(m->Enabled());
    EXPECT_EQ(n.starts, 1);
    EXPECT_EQ(n.ends, 1);
    TearDown();
  }
}

TEST_F(EffectModuleTest, ATimedEffectStartedAgainRunsOnFromTheNewStartWithOneEnd) {
  auto* m = Add<BasicEffect>(nullptr, [](BasicEffect& b) { b.shader = "Greyscale"; });
  Counts n;
  n.Listen(*m);
  m->TimedEffect();
  Advance(0.5f);
  // A restart announces another start but no end for the run it cuts short, hence two starts and
  // one end below. The last step ends 1.01 s after this call, just past the length of 1 s.
  m->TimedEffect();
  EXPECT_NEAR(m->Elapsed(), 0, 1e-6);  // the curve starts over
  Advance(0.9f);
  EXPECT_TRUE(m->Running());  // 1.4 s after the first call
  EXPECT_EQ(n.ends, 0);
  Advance(0.11f);
  EXPECT_FALSE(m->Running());
  EXPECT_EQ(n.starts, 2);
  EXPECT_EQ(n.ends, 1);
}

TEST_F(EffectModuleTest, AnUntimedEffectRunsUntilSwitchedOffAndTakesOverATimedRun) {
  auto* m = Add<Desaturation>();
  Counts n;
  n.Listen(*m);
  m->TimedEffect();
  m->EnableEffect();  // the timed run's end never comes
  // Far past the 0.25 s of the timed run, so an end still pending from it would show up in the
  // counts.
  Advance(5);
  EXPECT_TRUE(m->Running());
  EXPECT_EQ(n.starts, 2);
  EXPECT_EQ(n.ends, 0);
  m->DisableEffect();
  EXPECT_FALSE(m->Running());
  EXPECT_FALSE(m->Enabled());
  EXPECT_EQ(n.ends, 1);
  // The end was announced at once by DisableEffect; this frame shows that it is not announced a
  // second time later.
  Advance(1);
  EXPECT_EQ(n.ends, 1);
  // Switching off what is already off still announces the end, as a caller may rely on it.
  m->DisableEffect();
  EXPECT_EQ(n.ends, 2);
  EXPECT_EQ(n.starts, 2);
}

// The module has to clear its running state before it raises effectEnd. Done the other way round,
// the clearing would undo the restart made by the handler.
TEST_F(EffectModuleTest, AHandlerOfTheEndMayStartTheEffectAgain) {
  auto* m = Add<ShakeEffect>();
  int restarts = 0;
  m->effectEnd.Subscribe([&] {
    // Every end is counted but the first alone restarts, so the second run ends for good and the
    // count stands at 2.
    if (restarts++ == 0) m->TimedEffect();
  });
  m->TimedEffect();
  Advance(0.11f);
  EXPECT_TRUE(m->Running());
  EXPECT_TRUE(m->Enabled());
  Advance(0.11f);
  EXPECT_FALSE(m->Running());
  EXPECT_EQ(restarts, 2);
}

// Each case starts a fresh module, runs one frame of the given length and compares the parameter
// with a value worked out from the curve.
TEST_F(EffectModuleTest, ParametersFollowTheirCurves) {
  struct Case {
    std::string name;
    std::function<EffectModule*(EffectModuleTest&)> make;
    bool timed;
    std::uint32_t param;
    float at, expected;
  };
  using CK = ColourKernels;
  using RK = ResampleKernels;
  // The zoom climbs evenly to 0.25 at half its 0.15 s and falls back evenly. At 0.1485 s there are
  // 0.0015 s left of the falling 0.075 s, which gives 0.25 * 0.02 = 0.005.
  const auto zoom = [](EffectModuleTest& t) { return t.Add<DodgeZoomEffect>(); };
  const auto sep = [](EffectModuleTest& t) { return t.Add<ColourSepEffect>(); };
  // The separation falls evenly from 1 to 0 over 0.05 s and is then multiplied: at 0.0125 s it is
  // 0.75, times 3 is 2.25. The result is not held to 1.
  const auto sep3 = [](EffectModuleTest& t) {
    return t.Add<ColourSepEffect>(nullptr, [](ColourSepEffect& c) { c.effectMult = 3; });
  };
  const auto fade = [](EffectModuleTest& t) { return t.Add<WhiteFadeEffect>(); };
  const auto desat = [](EffectModuleTest& t) { return t.Add<Desaturation>(); };
  // Desaturation is the time over fadeLength, capped at maxDesatAmount, not a share of that
  // maximum: 0.4 / 0.5 = 0.8, still under the cap of 0.9. With the defaults the cap of 0.5 is met
  // at 0.125 s.
  const auto desatDeep = [](EffectModuleTest& t) {
    return t.Add<Desaturation>(nullptr, [](Desaturation& d) { d.maxDesatAmount = 0.9f; d.fadeLength = 0.5f; });
  };
  const std::vector<Case> cases = {
      {"zoom rises", zoom, true, RK::ZOOM_ID, 0.0375f, 0.125f},
      {"zoom peaks half way", zoom, true, RK::ZOOM_ID, 0.075f, 0.25f},
      {"zoom falls", zoom, true, RK::ZOOM_ID, 0.1125f, 0.125f},
      {"zoom nearly back", zoom, true, RK::ZOOM_ID, 0.1485f, 0.005f},
      {"separation starts full", sep, true, ColourSeparation::INTENSITY, 0, 1},
      {"separation half way", sep, true, ColourSeparation::INTENSITY, 0.025f, 0.5f},
      {"separation times its multiplier", sep3, true, ColourSeparation::INTENSITY, 0.0125f, 2.25f},
      {"flash fades", fade, true, CK::WHITENESS_ID, 0.0375f, 0.25f},
      {"desaturation fades in", desat, false, CK::DESATURATION_ID, 0.0625f, 0.25f},
      {"desaturation reaches its most", desat, false, CK::DESATURATION_ID, 0.125f, 0.5f},
      {"desaturation stays", desat, false, CK::DESATURATION_ID, 30, 0.5f},
      {"a deeper desaturation", desatDeep, false, CK::DESATURATION_ID, 0.4f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EffectModule* m = c.make(*this);
    if (c.timed) m->TimedEffect();
    else m->EnableEffect();
    // At time 0 no frame is run, so the parameter must already be right when the start call
    // returns.
    if (c.at > 0) Advance(c.at);
    EXPECT_NEAR(Drawn(*m, c.param), c.expected, 1e-4f);
    TearDown();
  }
}

TEST_F(EffectModuleTest, ShakeStrengthScalesTheSwingAndPast1HalfQuickensIt) {
  auto* s = Add<ShakeEffect>();
  const Material& m = *s->CurrentMaterial();
  using RK = ResampleKernels;
  struct Case {
    float mult, resample, freq;
  };
  // The swing is 0.005 times the strength. The frequency is 25 times the strength, except that
  // exactly 1 gives 50: 5 gives 125, and 0.5 gives 12.5. Strengths do not build on one another, as
  // 2 after 5 gives 0.01. Strength 1 comes last because the check after the loop expects its
  // 0.005.
  for (const Case c : {Case{5, 0.025f, 125}, Case{2, 0.01f, 50}, Case{0.5f, 0.0025f, 12.5f}, Case{1, 0.005f, 50}}) {
    SCOPED_TRACE(c.mult);
    s->SetShakeStrength(c.mult);
    EXPECT_FLOAT_EQ(m.GetFloat(RK::RESAMPLE_X_ID), c.resample);
    EXPECT_FLOAT_EQ(m.GetFloat(RK::RESAMPLE_Y_ID), c.resample);
    EXPECT_FLOAT_EQ(m.GetFloat(RK::FREQ_X_ID), c.freq);
    EXPECT_FLOAT_EQ(m.GetFloat(RK::FREQ_Y_ID), c.freq);
  }
  // While it shakes the strength stays.
  s->TimedEffect();
  s->SetShakeStrength(5);
  EXPECT_FLOAT_EQ(m.GetFloat(RK::RESAMPLE_X_ID), 0.005f);
}

TEST_F(EffectModuleTest, WithoutItsShaderAModulePassesFramesButStillRunsAndAnnounces) {
  struct Case {
    std::string name;
    std::function<void()> before;
    std::string shader;
  };
  const std::vector<Case> cases = {
      {"unknown shader", [] {}, "NoSuchShader"},
      {"no shader", [] {}, ""},
      {"image effects off", [] { ShaderRegistry::SetImageEffectsSupported(false); }, "Whiteness"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // This has to follow SetUp, which resets the shader registry and would switch image effects
    // back on, and precede the module's creation.
    c.before();
    auto* m = Add<WhiteFadeEffect>(nullptr, [&](WhiteFadeEffect& w) { w.shader = c.shader; });
    EXPECT_FALSE(m->Supported());
    Counts n;
    n.Listen(*m);
    // Callers wait for the end event, so a module that cannot draw still keeps its time and raises
    // both events.
    m->TimedEffect();
    EXPECT_TRUE(m->Running());
    EXPECT_EQ(m->EffectMaterial(), nullptr);
    Advance(0.06f);
    EXPECT_FALSE(m->Running());
    EXPECT_EQ(n.starts, 1);
    EXPECT_EQ(n.ends, 1);
    TearDown();
  }
}

TEST_F(EffectModuleTest, ReducedMotionDropsShakeAndZoomAndQuartersFlashes) {
  // Shake and zoom pass their frames entirely, while the flashing modules draw at a quarter of
  // their strength.
  ReducedMotion::SetForRun(true);
  auto* shake = Add<ShakeEffect>();
  auto* zoom = Add<DodgeZoomEffect>();
  auto* white = Add<WhiteEffect>();
  auto* sep = Add<ColourSepEffect>();
  auto* desat = Add<Desaturation>();
  Counts n;
  n.Listen(*shake);
  for (EffectModule* m : std::initializer_list<EffectModule*>{shake, zoom, white, sep}) m->TimedEffect();
  desat->EnableEffect();
  // A quarter of the 0.05 s flash. The white effect holds 1 and is drawn at 0.25; the separation
  // has fallen to 0.75 and is drawn at 0.1875. Desaturation keeps its plain 0.0125 / 0.25 = 0.05.
  Advance(0.0125f);
  EXPECT_EQ(shake->EffectMaterial(), nullptr);
  EXPECT_EQ(zoom->EffectMaterial(), nullptr);
  EXPECT_TRUE(shake->Running());  // its timer and events run as ever
  EXPECT_NEAR(Drawn(*white, ColourKernels::WHITENESS_ID), 0.25f, 1e-5f);
  EXPECT_NEAR(Drawn(*sep, ColourSeparation::INTENSITY), 0.75f * 0.25f, 1e-5f);
  EXPECT_NEAR(Drawn(*desat, ColourKernels::DESATURATION_ID), 0.05f, 1e-5f);  // not a flash
  // Now 0.1125 s in, past the shake's 0.1 s, so its end has been announced although nothing was
  // drawn.
  Advance(0.1f);
  EXPECT_EQ(n.ends, 1);
  ReducedMotion::SetForRun(false);
  // The same module, created under reduced motion, draws again, so the setting has to be looked up
  // while running and not fixed at creation.
  zoom->TimedEffect();
  EXPECT_NE(zoom->EffectMaterial(), nullptr);
}

}  // namespace
}  // namespace borvak::effects_test
