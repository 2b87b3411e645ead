/*
 * Registers the obstacle, pickup and creature components under text names, with their base,
 * editable fields and callable ops. The strings are separate from the C++ identifiers: renaming a
 * member here leaves its registered name as it was, and changing a string breaks whatever refers
 * to it by that name.
 */
#include "obstacles/obstacle_components.h"

#include "obstacles/bird.h"
#include "obstacles/borvak.h"
#include "obstacles/collectable.h"
#include "obstacles/falling_rock.h"
#include "obstacles/fluff.h"
#include "obstacles/paint.h"
#include "obstacles/rock.h"
#include "obstacles/scrap.h"
#include "obstacles/splatter.h"
#include "obstacles/spook.h"
#include "obstacles/time_bonus.h"
#include "platform/registry.h"

namespace borvak {

void RegisterObstacleComponents() {
  Registry& r = Registry::Get();
  r.Component<Borvak>("Borvak").Base<LaneObject>();
  r.Component<Rock>("Rock").Base<StationaryObject>();
  // Only defaultSpeed is a field; the running speed is private and is copied from it in OnCreate.
  r.Component<FallingRock>("FallingRock")
      .Base<LaneObject>()
      .Field("defaultSpeed", &FallingRock::defaultSpeed)
      .Op("ExplosionComplete", &FallingRock::ExplosionComplete)
      .Op("PlayerHit", &FallingRock::PlayerHit);
  // Unlike the falling rock, speed here is both the registered setting and the value OnStep reads,
  // so SetSpeed overwrites the setting on that instance.
  r.Component<Splatter>("Splatter")
      .Base<LaneObject>()
      .Field("speed", &Splatter::speed)
      .Op("SplatDone", &Splatter::SplatDone)
      .Op("SplattedOnPlayer", &Splatter::SplattedOnPlayer);
  r.Component<Collectable>("Collectable")
      .Base<StationaryObject>()
      .Field("points", &Collectable::points)
      .Field("collectSound", &Collectable::collectSound)
      .Field("popup", &Collectable::popup);
  r.Component<Bird>("Bird")
      .Base<StationaryObject>()
      .Field("birdColours", &Bird::birdColours)
      .Field("birdSound", &Bird::birdSound)
      .Op("BirdEnd", &Bird::BirdEnd);
  r.Component<Fluff>("Fluff")
      .Base<StationaryObject>()
      .Field("defaultSprite", &Fluff::defaultSprite)
      .Field("fluffSound", &Fluff::fluffSound)
      .Op("FluffEnd", &Fluff::FluffEnd);
  // These upper-case names belong to the registry; trace lines use the lower-case ones from
  // Spook::KindName. A new type needs an entry in both.
  r.Enum<Spook::Type>("SpookType", {{"CRAB", Spook::Type::CRAB}, {"FROG", Spook::Type::FROG}, {"FISH", Spook::Type::FISH}});
  r.Component<Spook>("Spook")
      .Base<StationaryObject>()
      .Field("defaultSprite", &Spook::defaultSprite)
      .Field("animateByDefault", &Spook::animateByDefault)
      .Field("spookType", &Spook::spookType)
      .Field("spookAudio", &Spook::spookAudio)
      .Op("SpookEnd", &Spook::SpookEnd)
      .Op("GotSpooked", &Spook::GotSpooked);
  // The three pickups below name Collectable as their base and register only their own amount;
  // points, collectSound and popup are registered once, on Collectable.
  r.Component<Scrap>("Scrap").Base<Collectable>().Field("scrapAmount", &Scrap::scrapAmount);
  r.Component<Paint>("Paint").Base<Collectable>().Field("paintAmount", &Paint::paintAmount);
  r.Component<TimeBonus>("TimeBonus").Base<Collectable>().Field("timeBonus", &TimeBonus::timeBonus);
}

}  // namespace borvak
