/*
 * Describes the boss types to the registry under string names: their fields, the operations that
 * can be called by name, base types and a load check. The single function is a list of
 * registrations, with base types from this list entered ahead of the types that build on them. A
 * member that is not listed here, such as GooBoss::AttackLanded, is reached only from C++ code.
 */
#include "bosses/bosses_components.h"

#include "bosses/goo_arm.h"
#include "bosses/goo_boss.h"
#include "bosses/goo_glob.h"
#include "bosses/goo_glob_attack.h"
#include "bosses/goo_glob_pool.h"
#include "bosses/goo_line.h"
#include "bosses/jungle_ace.h"
#include "bosses/jungle_mech.h"
#include "bosses/rsd.h"
#include "bosses/story_boss.h"
#include "bosses/tobrin_cliff.h"
#include "platform/registry.h"

namespace borvak {

void RegisterBossesComponents() {
  Registry& r = Registry::Get();
  // The strings are separate from the member names, so renaming a member in C++ leaves the
  // registered name as it was.
  r.Record<ArmLaneDef>("ArmLaneDef")
      .Field("xPos", &ArmLaneDef::xPos)
      .Field("yPos", &ArmLaneDef::yPos)
      .Field("xScale", &ArmLaneDef::xScale);
  // Unlike ArmLaneDef, this record registers no y position.
  r.Record<AttackLaneDef>("AttackLaneDef").Field("xPos", &AttackLaneDef::xPos).Field("xScale", &AttackLaneDef::xScale);

  // The spelling initalPosition is the same in the string and the member; changing the string
  // alone changes the name the field is registered under. CheckLoaded is entered as a scene check,
  // not as an operation.
  r.Component<GooBoss>("GooBoss")
      .Base<Boss>()
      .Field("gooAttackGO", &GooBoss::gooAttackGO)
      .Field("gooLineGO", &GooBoss::gooLineGO)
      .Field("arrivalTime", &GooBoss::arrivalTime)
      .Field("initalPosition", &GooBoss::initalPosition)
      .Field("finalPosition", &GooBoss::finalPosition)
      .Field("attackIntervalTime", &GooBoss::attackIntervalTime)
      .Field("attackIntervalDiff", &GooBoss::attackIntervalDiff)
      .Op("Activate", &GooBoss::Activate)
      .Op("Deactivate", &GooBoss::Deactivate)
      .Op("Approach", &GooBoss::Approach)
      .Op("AttackCompleted", &GooBoss::AttackCompleted)
      .SceneCheck(&GooBoss::CheckLoaded);
  // LaunchAttack is virtual, so calling it through this base pointer still runs the override of
  // the actual attack. GooArm and GooGlobAttack name GooAttack as their base, so ourBoss is listed
  // only here.
  r.Component<GooAttack>("GooAttack").Field("ourBoss", &GooAttack::ourBoss).Op("LaunchAttack", &GooAttack::LaunchAttack);
  // HitGround and ArmComplete are the two steps the arm's animation calls, so their registered
  // names must match the ones the animation uses.
  r.Component<GooArm>("GooArm")
      .Base<GooAttack>()
      .Field("armLaneDefs", &GooArm::armLaneDefs)
      .Field("yCastStart", &GooArm::yCastStart)
      .Field("yCastLength", &GooArm::yCastLength)
      .Op("HitGround", &GooArm::HitGround)
      .Op("ArmComplete", &GooArm::ArmComplete);
  r.Component<GooGlobAttack>("GooGlobAttack")
      .Base<GooAttack>()
      .Field("attackLaneDefs", &GooGlobAttack::attackLaneDefs)
      .Field("globY", &GooGlobAttack::globY)
      .Field("armLaneDefs", &GooGlobAttack::armLaneDefs)
      .Op("ReleaseGlob", &GooGlobAttack::ReleaseGlob);
  r.Component<GooGlob>("GooGlob")
      .Field("speed", &GooGlob::speed)
      .Field("yDest", &GooGlob::yDest)
      .Op("GooSplatted", &GooGlob::GooSplatted)
      .Op("DestroyGlob", &GooGlob::DestroyGlob);
  r.Component<GooGlobPool>("GooGlobPool")
      .Base<ObjectPool>()
      .Field("glob", &GooGlobPool::glob)
      .Field("numPregen", &GooGlobPool::numPregen);
  r.Component<GooLine>("GooLine").Field("gooBossGO", &GooLine::gooBossGO);

  // Pairs each name with its enum value, for fields such as StoryBoss::direction.
  r.Enum<MovementDirection>("MovementDirection", {{"UP", MovementDirection::UP}, {"DOWN", MovementDirection::DOWN}});
  // The operation name WavedCompleted follows the member's spelling.
  r.Component<StoryBoss>("StoryBoss")
      .Field("direction", &StoryBoss::direction)
      .Field("speed", &StoryBoss::speed)
      .Field("difficultySpeed", &StoryBoss::difficultySpeed)
      .Op("WavedCompleted", &StoryBoss::WavedCompleted)
      .Op("GameOverSequenceEnded", &StoryBoss::GameOverSequenceEnded);
  r.Component<RSD>("RSD")
      .Base<StationaryObject>()
      .Field("ready", &RSD::ready)
      .Field("steady", &RSD::steady)
      .Field("dodge", &RSD::dodge)
      .Field("readyPoint", &RSD::readyPoint)
      .Field("steadyPoint", &RSD::steadyPoint)
      .Field("deathPoint", &RSD::deathPoint);
  r.Component<StoryAce>("StoryAce").Base<MovingObject>();
  // Adds no fields of its own; it only names StoryAce as its base, which in turn names
  // MovingObject.
  r.Component<JungleAce>("JungleAce").Base<StoryAce>();
  r.Component<JungleMech>("JungleMech").Op("StartWave", &JungleMech::StartWave).Op("StopWave", &JungleMech::StopWave);
  r.Component<TobrinCliff>("TobrinCliff").Op("FreezeAnimation", &TobrinCliff::FreezeAnimation);
}

}  // namespace borvak
