/*
 * Enters the workshop's types in the shared registry, giving text names to their fields,
 * operations and enumerators. RegisterWorkshopComponents runs the hub group, then the shop group,
 * then the character. The order matters to a reader adding a type: each Base here names a type
 * entered earlier, and the shop's CostumeMenu builds on HubConversation from the hub group.
 */
#include "workshop/workshop_components.h"

#include "core/input_manager.h"
#include "dialogue/script_commands.h"
#include "dialogue/script_dialogue.h"
#include "platform/anim/animator.h"
#include "platform/dialogue/dialogue_runner.h"
#include "platform/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"
#include "scenes/enabler.h"
#include "workshop/cost_writer.h"
#include "workshop/costume_animator.h"
#include "workshop/costume_conditional.h"
#include "workshop/costume_menu.h"
#include "workshop/generic_costume_data.h"
#include "workshop/jukebox_cycle.h"
#include "workshop/mech_tap.h"
#include "workshop/replace_character.h"
#include "workshop/reset_progress.h"
#include "workshop/resource_conditional.h"
#include "workshop/resource_writer.h"
#include "workshop/scrap_stats.h"
#include "workshop/set_generic_costume_data.h"
#include "workshop/tobrin_button_text.h"
#include "workshop/tobrin_tap.h"
#include "workshop/unlock_animator.h"
#include "workshop/wear_costume.h"
#include "workshop/workshop_activator.h"
#include "workshop/workshop_character.h"
#include "workshop/workshop_door.h"
#include "workshop/workshop_highlight.h"
#include "workshop/workshop_link.h"
#include "workshop/workshop_score_writer.h"
#include "workshop/yes_sequence.h"

namespace borvak {

namespace {
void RegisterHub(Registry& r) {
  // TapReceived is pure virtual, so no object can be just a WorkshopComponent; the entry holds
  // what the types naming it as Base have in common.
  r.Component<WorkshopComponent>("WorkshopComponent")
      .Field("inputManager", &WorkshopComponent::inputManager)
      .Op("Tap", &WorkshopComponent::Tap);
  // Has no Base because it derives from Component directly. The switch it writes is static and
  // shared, so only the value to write is a field.
  r.Component<WorkshopActivator>("WorkshopActivator").Field("enableActive", &WorkshopActivator::enableActive);
  r.Component<WorkshopHighlight>("WorkshopHighlight")
      .Field("button", &WorkshopHighlight::button)
      .Field("selectedSwell", &WorkshopHighlight::selectedSwell)
      .Field("popSwell", &WorkshopHighlight::popSwell)
      .Field("followObject", &WorkshopHighlight::followObject);
  // ResetProgress works with showElements, hideElements and scriptCommands from this entry, which
  // is why it does not list them again.
  r.Component<HubConversation>("HubConversation")
      .Base<WorkshopComponent>()
      .Field("showElements", &HubConversation::showElements)
      .Field("hideElements", &HubConversation::hideElements)
      .Field("scriptDialogue", &HubConversation::scriptDialogue)
      .Field("dialogueRunner", &HubConversation::dialogueRunner)
      .Field("scriptCommands", &HubConversation::scriptCommands);
  // The record stores a position in mechDialogues, not a name, so reordering the list changes
  // which conversation a saved index means.
  r.Component<MechTap>("MechTap").Base<HubConversation>().Field("mechDialogues", &MechTap::mechDialogues);
  // The two progress flags are left out: they belong to the running visit and start false.
  r.Component<ResetProgress>("ResetProgress")
      .Base<HubConversation>()
      .Field("resetElement", &ResetProgress::resetElement)
      .Field("hideDuringReset", &ResetProgress::hideDuringReset)
      .Field("menuDelay", &ResetProgress::menuDelay)
      .Field("resetDialogue", &ResetProgress::resetDialogue);
  // The threshold is an ordinary member despite its capitals, so it can be given a value other
  // than 100. The running count tobrinTaps is not a field here.
  r.Component<TobrinTap>("TobrinTap")
      .Base<WorkshopComponent>()
      .Field("TOBRIN_TAPS_UNLOCK", &TobrinTap::TOBRIN_TAPS_UNLOCK)
      .Field("tobrinSound", &TobrinTap::tobrinSound);
  // Only the label is a field; both texts are compile-time constants of the class.
  r.Component<TobrinButtonText>("TobrinButtonText").Field("buttonText", &TobrinButtonText::buttonText);
  // As with Mech's conversations, the saved song is a position in jukeSongs, so inserting a song
  // at the front shifts what an existing record plays.
  r.Component<JukeboxCycle>("JukeboxCycle")
      .Base<WorkshopComponent>()
      .Field("jukeSongs", &JukeboxCycle::jukeSongs)
      .Field("jukeSongStartSound", &JukeboxCycle::jukeSongStartSound)
      .Field("jukeSongStopSound", &JukeboxCycle::jukeSongStopSound);
  // May be left unset when the Enabler sits on the same entity, since the first tap looks it up
  // there.
  r.Component<ScrapStats>("ScrapStats").Base<WorkshopComponent>().Field("enabler", &ScrapStats::enabler);
  r.Component<WorkshopLink>("WorkshopLink").Base<WorkshopComponent>().Field("url", &WorkshopLink::url);
  r.Component<WorkshopDoor>("WorkshopDoor").Base<WorkshopComponent>().Field("leaveSound", &WorkshopDoor::leaveSound);
  // Each name is spelled like its enumerator. A new ScoreType value needs its own pair here to
  // have a name in the registry.
  r.Enum<ScoreType>("ScoreType", {{"STORY_PROGRESS", ScoreType::STORY_PROGRESS},
                                  {"TOTAL_PROGRESS", ScoreType::TOTAL_PROGRESS},
                                  {"TIME_PLAYED", ScoreType::TIME_PLAYED},
                                  {"CURR_SCRAP", ScoreType::CURR_SCRAP},
                                  {"CURR_PAINT", ScoreType::CURR_PAINT},
                                  {"JUNGLE_HIGH_SCORE", ScoreType::JUNGLE_HIGH_SCORE},
                                  {"RIVER_HIGH_SCORE", ScoreType::RIVER_HIGH_SCORE},
                                  {"GRASS_HIGH_SCORE", ScoreType::GRASS_HIGH_SCORE},
                                  {"CLIFF_HIGH_SCORE", ScoreType::CLIFF_HIGH_SCORE},
                                  {"CLOSE_CALLS", ScoreType::CLOSE_CALLS},
                                  {"TOTAL_DODGES", ScoreType::TOTAL_DODGES},
                                  {"TOTAL_ADVANCES", ScoreType::TOTAL_ADVANCES},
                                  {"BORVAKS_DODGED", ScoreType::BORVAKS_DODGED},
                                  {"ROCKS_DODGED", ScoreType::ROCKS_DODGED},
                                  {"BIRDS_SCARED", ScoreType::BIRDS_SCARED},
                                  {"GRASS_FLUFFED", ScoreType::GRASS_FLUFFED},
                                  {"CRABS_SPOOKED", ScoreType::CRABS_SPOOKED},
                                  {"FROGS_SPOOKED", ScoreType::FROGS_SPOOKED},
                                  {"FISH_SPOOKED", ScoreType::FISH_SPOOKED}});
  // A record and not a component: it pairs a score type with its text. It follows the enumeration
  // its type field uses.
  r.Record<ScoreField>("ScoreField").Field("type", &ScoreField::type).Field("text", &ScoreField::text);
  r.Component<WorkshopScoreWriter>("WorkshopScoreWriter").Field("fields", &WorkshopScoreWriter::fields);
}

void RegisterShop(Registry& r) {
  // Entered before ReplaceCharacter, whose looks list is made of these entries.
  r.Record<CostumeEntry>("CostumeEntry")
      .Field("costume", &CostumeEntry::costume)
      .Field("controller", &CostumeEntry::controller)
      .Field("name", &CostumeEntry::name);
  r.Component<CostumeMenu>("CostumeMenu")
      .Base<HubConversation>()
      .Field("enabler", &CostumeMenu::enabler)
      .Field("costumeDialogue", &CostumeMenu::costumeDialogue);
  // ResourceConditional and WearCostume hold a Ref to this base type, so they can be given a plain
  // CostumeData or the generic page's derived one.
  r.Component<CostumeData>("CostumeData").Field("costume", &CostumeData::costume);
  r.Component<GenericCostumeData>("GenericCostumeData")
      .Base<CostumeData>()
      .Field("costumes", &GenericCostumeData::costumes)
      .Field("title", &GenericCostumeData::title)
      .Field("button", &GenericCostumeData::button);
  // The class overrides no lifecycle method, so it does nothing until its operation is called.
  r.Component<SetGenericCostumeData>("SetGenericCostumeData")
      .Field("costume", &SetGenericCostumeData::costume)
      .Op("SetGenericCostume", &SetGenericCostumeData::SetGenericCostume);
  r.Component<CostWriter>("CostWriter")
      .Field("costumeData", &CostWriter::costumeData)
      .Field("costume", &CostWriter::costume)
      .Field("scrapText", &CostWriter::scrapText)
      .Field("paintText", &CostWriter::paintText)
      .Field("otherObjects", &CostWriter::otherObjects)
      .Field("costumeButton", &CostWriter::costumeButton);
  r.Component<CostumeConditional>("CostumeConditional")
      .Field("costume", &CostumeConditional::costume)
      .Field("costumeData", &CostumeConditional::costumeData)
      .Field("blocker", &CostumeConditional::blocker);
  // The costume field is also written at run time: each enable stores the resolved costume back
  // into it.
  r.Component<ResourceConditional>("ResourceConditional")
      .Field("costumeData", &ResourceConditional::costumeData)
      .Field("costume", &ResourceConditional::costume)
      .Field("blocker", &ResourceConditional::blocker);
  r.Enum<ResourceType>("ResourceType", {{"SCRAP", ResourceType::SCRAP}, {"PAINT", ResourceType::PAINT}});
  // The two operations belong together: RunRandomResources starts a roll without an end, and
  // SetResourceAmount stops it and shows the true amount.
  r.Component<ResourceWriter>("ResourceWriter")
      .Field("resourceType", &ResourceWriter::resourceType)
      .Field("textElement", &ResourceWriter::textElement)
      .Field("randomUpdateDelay", &ResourceWriter::randomUpdateDelay)
      .Op("SetResourceAmount", &ResourceWriter::SetResourceAmount)
      .Op("RunRandomResources", &ResourceWriter::RunRandomResources);
  // AnimationComplete is entered once on the base, so both animators below signal their end
  // through the same operation.
  r.Component<ShopAnimator>("ShopAnimator").Op("AnimationComplete", &ShopAnimator::AnimationComplete);
  // RunPressedAnimation is entered on the derived types instead, because each defines its own with
  // its own state to play.
  r.Component<UnlockAnimator>("UnlockAnimator").Base<ShopAnimator>().Op("RunPressedAnimation", &UnlockAnimator::RunPressedAnimation);
  r.Component<CostumeAnimator>("CostumeAnimator").Base<ShopAnimator>().Op("RunPressedAnimation", &CostumeAnimator::RunPressedAnimation);
  r.Component<YesSequence>("YesSequence")
      .Field("costumeData", &YesSequence::costumeData)
      .Field("costumeAnimator", &YesSequence::costumeAnimator)
      .Field("unlockObject", &YesSequence::unlockObject)
      .Field("resourceWriters", &YesSequence::resourceWriters)
      .Field("disableButton", &YesSequence::disableButton)
      .Field("backEnabler", &YesSequence::backEnabler)
      .Op("YesPressed", &YesSequence::YesPressed);
  // Both texts have defaults in the class and are read at each refresh, so a changed text appears
  // at the next enable or Wear.
  r.Component<WearCostume>("WearCostume")
      .Field("costumeData", &WearCostume::costumeData)
      .Field("label", &WearCostume::label)
      .Field("wearText", &WearCostume::wearText)
      .Field("wearingText", &WearCostume::wearingText)
      .Op("Wear", &WearCostume::Wear);
  // The order of looks counts when a costume is listed twice: the first entry that has a
  // controller is used.
  r.Component<ReplaceCharacter>("ReplaceCharacter")
      .Field("replaceController", &ReplaceCharacter::replaceController)
      .Field("progressionsToReplace", &ReplaceCharacter::progressionsToReplace)
      .Field("looks", &ReplaceCharacter::looks);
}
}  // namespace

// The Costume enumeration is registered with the statistics service in persistence_components.cpp.
void RegisterWorkshopComponents() {
  Registry& r = Registry::Get();
  RegisterHub(r);
  RegisterShop(r);
  // The three points must keep their roles. Swapping LEFTEST_PT and RIGHTEST_PT reverses the sign
  // of both edge tests, and the area below the edges would then count as the floor.
  r.Component<WorkshopCharacter>("WorkshopCharacter")
      .Field("LOWEST_PT", &WorkshopCharacter::LOWEST_PT)
      .Field("RIGHTEST_PT", &WorkshopCharacter::RIGHTEST_PT)
      .Field("LEFTEST_PT", &WorkshopCharacter::LEFTEST_PT)
      .Field("moveSpeed", &WorkshopCharacter::moveSpeed)
      .Op("SetVisibility", &WorkshopCharacter::SetVisibility);
}

}  // namespace borvak
