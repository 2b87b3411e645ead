// The glitch: escalation by steps with its maximum, the recorded designer values it scales, switching it on and
// off, the level's events that drive it, the sprite effects it scales and the scan line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "effects/box_resample.h"
#include "effects/chroma_aber.h"
#include "effects/glitch_manager.h"
#include "effects/glitch_noise.h"
#include "effects/screen_scan.h"
#include "effects_fixture.h"
#include "level/game_manager.h"
#include "platform/gfx/sprite_kernels.h"
#include "platform/random.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "widgets/prob_sprite.h"

namespace borvak::effects_test {
namespace {

using SK = SpriteKernels;

// The pointers are borrowed from the world and are set by Scene, so Scene must run before
// ExpectScaled. A new SetUp drops the world and leaves them dangling until Scene is called again.
class GlitchTest : public EffectsTest {
 protected:
  // One glitch object carrying all four kinds, with distinct designer values, and a manager over it and an
  // object without any of them.
  GlitchManager* Scene(int numGlitches = 8, float applyPow = 3) {
    obj = Make("Glitch");
    // Kept inactive until the fields are filled, so the creation hooks see the designer values and
    // copy them into the materials.
    obj->SetActive(false);
    obj->AddComponent<SpriteRenderer>();
    prob = obj->AddComponent<ProbSprite>();
    prob->renderProb = 0.5f;
    noise = obj->AddComponent<GlitchNoise>();
    box = obj->AddComponent<BoxResample>();
    box->resampleX = 0.2f;
    box->resampleY = -0.1f;
    // The order of adding matters: the last sprite effect gives the renderer its material, and a
    // test below expects that to be the chroma's.
    chroma = obj->AddComponent<ChromaAber>();
    chroma->shaderProperties = {0.1f, 0.2f, -0.1f, -0.2f, 0.05f, 0.15f};
    obj->SetActive(true);
    plain = Make("Plain");
    return Add<GlitchManager>(Make("GlitchManager"), [&](GlitchManager& g) {
      g.numGlitches = numGlitches;
      g.applyPow = applyPow;
      // The list also holds an object with nothing to scale and an empty reference; the manager
      // has to pass over both when it applies a strength.
      g.glitchObjects = {Ref<Entity>(obj), Ref<Entity>(plain), Ref<Entity>()};
    });
  }
  // Every scaled value against the designer's times k.
  void ExpectScaled(float k) const {
    EXPECT_NEAR(prob->renderProb, 0.5f * k, 1e-5f);
    // Scene leaves noiseIntensity alone, so 0.294 is the component's own default.
    EXPECT_NEAR(noise->noiseIntensity, 0.294f * k, 1e-5f);
    EXPECT_NEAR(box->resampleX, 0.2f * k, 1e-5f);
    EXPECT_NEAR(box->resampleY, -0.1f * k, 1e-5f);
    const ChromaAberProps want = ChromaAberProps{0.1f, 0.2f, -0.1f, -0.2f, 0.05f, 0.15f}.Scaled(k);
    EXPECT_NEAR(chroma->shaderProperties.resampleRedX, want.resampleRedX, 1e-5f);
    EXPECT_NEAR(chroma->shaderProperties.resampleBlueY, want.resampleBlueY, 1e-5f);
    EXPECT_NEAR(chroma->shaderProperties.resampleGreenY, want.resampleGreenY, 1e-5f);
  }
  Entity* obj = nullptr;
  Entity* plain = nullptr;
  ProbSprite* prob = nullptr;
  GlitchNoise* noise = nullptr;
  BoxResample* box = nullptr;
  ChromaAber* chroma = nullptr;
};

TEST_F(GlitchTest, EachStepRaisesTheCubedIntensityAndFromTheLastOnAnnouncesTheMaximum) {
  GlitchManager* g = Scene();
  int maxima = 0;
  g->maxGlitchAttained.Subscribe([&] { ++maxima; });
  Frames();  // the first frame hides everything
  ExpectScaled(0);
  // The intensity is the step over numGlitches - 1, held at 1 and then cubed. With 8 glitches,
  // step 2 gives (2 / 7)^3 = 0.023324, and step 7 is the first to reach 1.
  const float want[] = {0.002915f, 0.023324f, 0.078717f, 0.186589f, 0.364431f, 0.629738f, 1, 1, 1};
  for (int step = 1; step <= 9; ++step) {
    SCOPED_TRACE(step);
    g->IncreaseGlitch();
    ExpectScaled(want[step - 1]);
    // The maximum is announced when the count reaches numGlitches, one step after the intensity is
    // full, and again on each step beyond: once at step 8, twice by step 9.
    EXPECT_EQ(maxima, step >= 8 ? step - 7 : 0);
  }
  EXPECT_FLOAT_EQ(g->GlitchIntensity(), 1);
  EXPECT_FLOAT_EQ(g->GlitchCount(), 9);
}

TEST_F(GlitchTest, OddStepCountsAndPowers) {
  struct Case {
    int numGlitches;
    float applyPow;
    int steps;
    float applied;
    int maxima;
  };
  // The share is held between 0 and 1 before the power is applied. Three steps of 5 give (3 / 4)^2
  // = 0.5625. One glitch makes the divisor 0 and lands on full strength; none makes it -1, so the
  // share is held at 0, yet both steps count as reaching the maximum.
  for (const Case c : {Case{1, 3, 1, 1, 1}, Case{2, 0.5f, 1, 1, 0}, Case{5, 1, 2, 0.5f, 0}, Case{5, 2, 3, 0.5625f, 0},
                       Case{0, 3, 2, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.numGlitches << " glitches, power " << c.applyPow << ", " << c.steps << " steps");
    SetUp();
    GlitchManager* g = Scene(c.numGlitches, c.applyPow);
    int maxima = 0;
    g->maxGlitchAttained.Subscribe([&] { ++maxima; });
    Frames();
    for (int i = 0; i < c.steps; ++i) g->IncreaseGlitch();
    ExpectScaled(c.applied);
    EXPECT_EQ(maxima, c.maxima);
    TearDown();
  }
}

TEST_F(GlitchTest, AnIntensityScalesTheRecordedDesignerValuesNotTheCurrentOnes) {
  GlitchManager* g = Scene();
  // No frame has run yet, so the designer values must have been recorded by the time Scene
  // returns. Applying one half twice gives a half and not a quarter.
  g->ApplyGlitch(0.5f);
  g->ApplyGlitch(0.5f);
  ExpectScaled(0.5f);
  g->ApplyGlitch(2);  // written as they come, without range checks
  ExpectScaled(2);
}

TEST_F(GlitchTest, SwitchedOnTheObjectsShowAtTheGivenStrengthAndSwitchedOffHideWithEveryValueZero) {
  GlitchManager* g = Scene();
  Frames();
  // The given strength is used as it is, without the power: 0.5 * 0.75 = 0.375 for the sprite.
  // GlitchIntensity still reports 1, since the argument scales the values and not the reported
  // intensity.
  g->SetMaxGlitch(0.75f);
  EXPECT_TRUE(obj->ActiveSelf());
  EXPECT_TRUE(plain->ActiveSelf());
  ExpectScaled(0.75f);
  EXPECT_NEAR(prob->renderProb, 0.375f, 1e-6f);
  EXPECT_FLOAT_EQ(g->GlitchIntensity(), 1);
  g->DisableGlitch();
  EXPECT_FALSE(obj->ActiveSelf());
  EXPECT_FALSE(plain->ActiveSelf());
  ExpectScaled(0);
  EXPECT_FLOAT_EQ(g->GlitchIntensity(), 0);
  EXPECT_FLOAT_EQ(g->GlitchCount(), 0);  // never reset, never raised by these
}

TEST_F(GlitchTest, AFlickeringSpriteShowsMoreOftenAsTheGlitchRises) {
  GlitchManager* g = Scene();
  auto* sr = obj->GetComponent<SpriteRenderer>();
  // A fixed seed makes the counts below the same on each run.
  Random::Seed(3);
  auto shownOf = [&](int frames) {
    int shown = 0;
    for (int i = 0; i < frames; ++i) {
      Frames();
      shown += sr->Enabled() ? 1 : 0;
    }
    return shown;
  };
  // At intensity 0 the chance of showing is 0, so not one of the 200 frames may show the sprite.
  EXPECT_EQ(shownOf(200), 0);
  for (int i = 0; i < 3; ++i) g->IncreaseGlitch();
  // Step 3 gives (3 / 7)^3 * 0.5 = 0.039, or about 79 of 2000 frames. The bounds lie more than
  // five standard deviations away, so another seed should pass as well.
  const int low = shownOf(2000);  // p = 0.039
  EXPECT_GT(low, 30);
  EXPECT_LT(low, 130);
  for (int i = 0; i < 4; ++i) g->IncreaseGlitch();
  // Seven steps in all bring the intensity to 1 and the chance back to the designer's 0.5, about
  // 1000 of 2000 frames.
  const int full = shownOf(2000);  // p = 0.5
  EXPECT_GT(full, 850);
  EXPECT_LT(full, 1150);
}

TEST_F(GlitchTest, TheLevelsWonWavesAndBorvakHitsEachRaiseItAStep) {
  Entity* level = Make("GameManager");
  auto* gm = Add<GameManager>(level);
  ASSERT_EQ(GameManager::instance(), gm);
  GlitchManager* g = Scene();
  Frames();
  gm->waveCompleteEvent.Raise();
  gm->borvakHit.Raise();
  // A pickup does not escalate the glitch, so three events make two steps.
  gm->pickupEvent.Raise();
  EXPECT_FLOAT_EQ(g->GlitchCount(), 2);
  ExpectScaled(std::pow(2.0f / 7, 3.0f));
  // Gone with its scene: the level no longer calls it.
  Entity::Destroy(g->GetEntity());
  Frames();
  // Nothing is compared here: a handler left behind by the destroyed manager would be called on a
  // dead object. The frame before lets the destruction take effect.
  gm->waveCompleteEvent.Raise();
}

TEST_F(GlitchTest, WithoutALevelNothingEscalates) {
  GlitchManager* g = Scene();
  // With no level whose events it could listen to, the manager must run its frames without one and
  // keep its count at 0.
  Frames(10);
  EXPECT_FLOAT_EQ(g->GlitchCount(), 0);
  ExpectScaled(0);
}

TEST_F(GlitchTest, SpriteEffectsPassTheirValuesToTheirMaterialWhenMadeAndWhenEdited) {
  GlitchManager* g = Scene();
  auto* sr = obj->GetComponent<SpriteRenderer>();
  ASSERT_NE(sr->material, nullptr);  // the last sprite effect on the entity gives its material
  EXPECT_EQ(sr->material, &chroma->GetMaterial());
  const Material& boxMat = box->GetMaterial();
  EXPECT_EQ(boxMat.Shader(), SK::BOX_RESAMPLE);
  EXPECT_FLOAT_EQ(boxMat.GetFloat(SK::RESAMPLE_X_ID), 0.2f);
  EXPECT_FLOAT_EQ(chroma->GetMaterial().GetFloat(SK::GREEN_Y_ID), -0.2f);
  EXPECT_FLOAT_EQ(noise->GetMaterial().GetFloat(SK::OPACITY_ID), 0.294f);
  EXPECT_FLOAT_EQ(noise->GetMaterial().GetFloat(SK::NOISE_SCALE_ID), 4.32f);
  // The strength changes the component's fields and not its material. OnValuesEdited copies them
  // over, after which the material holds 0.2 * 0.5 = 0.1. SetResamplesToZero below writes to both
  // at once.
  g->ApplyGlitch(0.5f);
  EXPECT_FLOAT_EQ(boxMat.GetFloat(SK::RESAMPLE_X_ID), 0.2f);  // a run-time change waits
  box->OnValuesEdited();
  EXPECT_FLOAT_EQ(boxMat.GetFloat(SK::RESAMPLE_X_ID), 0.1f);
  chroma->SetResamplesToZero();
  EXPECT_EQ(chroma->shaderProperties, ChromaAberProps{});
  EXPECT_FLOAT_EQ(chroma->GetMaterial().GetFloat(SK::RED_Y_ID), 0);
  // The renderer only borrowed it.
  obj->RemoveComponent(chroma);
  // The renderer is left without a material; it does not fall back to that of the box or the
  // noise, which are still on the entity.
  EXPECT_EQ(sr->material, nullptr);
}

TEST_F(GlitchTest, WithReducedMotionTheNoiseIsAStillVeilThatFadesIn) {
  Scene();
  // The reference stays good throughout: the component changes the shader of this one material and
  // does not swap the material.
  const Material& m = noise->GetMaterial();
  Frames();
  EXPECT_EQ(m.Shader(), SK::GLITCH_NOISE);
  const float t0 = m.GetFloat(SK::TIME_ID);
  Frames();
  EXPECT_GT(m.GetFloat(SK::TIME_ID), t0);  // the noise moves
  ReducedMotion::SetForRun(true);
  // Hiding and showing the object starts the fade from nothing.
  obj->SetActive(false);
  obj->SetActive(true);
  Frames();
  EXPECT_EQ(m.Shader(), SK::GLITCH_FADE);
  const float early = m.GetFloat(SK::FADE_ID);
  // One frame of 1/60 s into a fade of 1.5 s is about 0.011. The next 0.75 s adds half, and the
  // value then stops at 1.
  EXPECT_LT(early, 0.05f);
  Advance(0.75f);
  EXPECT_NEAR(m.GetFloat(SK::FADE_ID), early + 0.5f, 0.01f);
  Advance(2);
  EXPECT_FLOAT_EQ(m.GetFloat(SK::FADE_ID), 1);
  ReducedMotion::SetForRun(false);
  Frames();
  EXPECT_EQ(m.Shader(), SK::GLITCH_NOISE);
}

class ScreenScanTest : public EffectsTest {
 protected:
  // The default camera shows x in [-5.625, 5.625] and y in [-10, 10].
  ScreenScan* Scan(Vec3 at, Vec2 dir, float speed) {
    Entity* e = Make("Scan");
    e->transform.SetPosition(at);
    return Add<ScreenScan>(e, [&](ScreenScan& s) {
      s.scanDir = dir;
      s.scanSpeed = speed;
    });
  }
};

TEST_F(ScreenScanTest, AScanLineMovesAtItsSpeedAndReentersOnTheOppositeSide) {
  // The direction is normalised before use: (3, 4) has length 5 and becomes (0.6, 0.8), so at
  // speed 5 one second moves the line by (3, 4).
  ScreenScan* s = Scan({0, 0, 0}, {3, 4}, 5);
  const ScreenScan::Extents& e = s->WorldExtents();
  EXPECT_NEAR(e.left, -5.625f, 1e-4f);
  EXPECT_NEAR(e.right, 5.625f, 1e-4f);
  EXPECT_NEAR(e.bottom, -10, 1e-4f);
  EXPECT_NEAR(e.top, 10, 1e-4f);
  Advance(1);
  const Vec3 p = s->GetTransform().Position();
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.y, 4, 1e-4f);

  struct Case {
    Vec3 at;
    Vec2 dir;
    Vec2 expected;
  };
  // A line that leaves is set down this far inside the opposite edge: going up from 9.99 by 0.1 it
  // passes 10 and reappears at -9.9995.
  const float eps = 0.0005f;
  for (const Case c : {Case{{0, 9.99f, 0}, {0, 1}, {0, -10 + eps}}, Case{{0, -9.99f, 0}, {0, -1}, {0, 10 - eps}},
                       Case{{5.62f, 0, 0}, {1, 0}, {-5.625f + eps, 0}}, Case{{-5.62f, 0, 0}, {-1, 0}, {5.625f - eps, 0}},
                       // Out at a corner: only x wraps this frame.
                       Case{{5.62f, 9.99f, 0}, {1, 1}, {-5.625f + eps, 9.99f + 0.7071f * 0.1f}}}) {
    // SetUp drops the world that s and e point into, so neither may be used from here on.
    SetUp();
    ScreenScan* line = Scan(c.at, c.dir, 0.1f);
    Advance(1);
    const Vec3 q = line->GetTransform().Position();
    EXPECT_NEAR(q.x, c.expected.x, 1e-3f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(q.y, c.expected.y, 1e-3f) << c.at.x << "," << c.at.y;
    EXPECT_EQ(q.z, 0);
    TearDown();
  }
}

TEST_F(ScreenScanTest, WithoutACameraItMovesButNeverWraps) {
  Entity::Destroy(CameraEntity());
  // The frame lets the camera's destruction take effect before the scan line is created and looks
  // for one.
  Frames();
  ScreenScan* s = Scan({0, 9.9f, 0}, {0, 1}, 1);
  Advance(1);
  // Past the 10 at which the default camera's view ends: with no extents to compare with, the line
  // keeps going.
  EXPECT_NEAR(s->GetTransform().Position().y, 10.9f, 1e-4f);
}

}  // namespace
}  // namespace borvak::effects_test
