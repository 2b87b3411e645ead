/*
 * Builds the dialogue entity inactive and leaves it so, which gives a test time to add speakers
 * and change settings before anything wakes. The expected order is MakeSpeaker, Open, Load, Start,
 * and then NextLine or single taps. The small makers supply sounds and pictures from memory, so no
 * asset files are needed.
 */
#pragma once
// A dialogue entity as a scene builds one (the runtime, its touch input, the presenter and the commands),
// speakers with a name plate, a line label and a portrait, both sets of option buttons, a continue prompt
// and the sound service, so a test loads a script, starts it and taps through it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "core/input_manager.h"
#include "dialogue/script_commands.h"
#include "dialogue/script_dialogue.h"
#include "dialogue/script_participant.h"
#include "level/level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/dialogue/dialogue_runner.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace borvak::dialogue_test {

using level_test::FRAME;

// Makes a clip of constant level whose length is set by the sample count: 0.5 s gives half of
// AUDIO_SAMPLE_RATE frames, each with AUDIO_CHANNELS samples. The name is what tests compare to
// tell which clip is playing.
inline AssetRef<AudioClip> Tone(const std::string& name, double seconds = 1.0) {
  const auto frames = static_cast<std::size_t>(seconds * AUDIO_SAMPLE_RATE);
  return {name, std::make_shared<const AudioClip>(name, std::vector<float>(frames * AUDIO_CHANNELS, 0.1f))};
}

inline AssetRef<Sprite> Picture(const std::string& name, int w = 2, int h = 2) {
  return {name, std::make_shared<const Sprite>(Image(w, h))};
}

class DialogueTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Entity* services = Make("SoundManager");
    // Fully built while inactive, then switched on, so the sound service is up before the dialogue
    // entity opens.
    services->SetActive(false);
    sound = services->AddComponent<SoundManager>();
    services->SetActive(true);

    dialogue = Make("Dialogue");
    dialogue->SetActive(false);
    input = dialogue->AddComponent<InputManager>();
    runner = dialogue->AddComponent<DialogueRunner>();
    sd = dialogue->AddComponent<ScriptDialogue>();
    commands = dialogue->AddComponent<ScriptCommands>();
    // Nothing is spoken until the test calls Start, by which time its script has to be loaded.
    sd->startAutomatically = false;
    prompt = Make("Prompt");
    prompt->SetActive(false);
    sd->continuePrompt = prompt;
    for (int i = 0; i < 3; ++i) sd->optionButtons_3.emplace_back(MakeButton("Three" + std::to_string(i)));
    for (int i = 0; i < 5; ++i) sd->optionButtons_5.emplace_back(MakeButton("Five" + std::to_string(i)));
  }

  // Call once the speakers are made: the presenter and its neighbours run their creation hooks.
  void Open() { dialogue->SetActive(true); }

  // The button starts hidden, so Shown turns true only once something activates it. Its text sits
  // on a child entity, which is where Label looks.
  static Button* MakeButton(const std::string& name) {
    Entity* e = Make(name);
    e->SetActive(false);
    Button* b = e->AddComponent<Button>();
    Make(name + "Label", "", e)->AddComponent<UiText>();
    return b;
  }

  struct Speaker {
    ScriptParticipant* p;
    Entity* box;
    UiText* name;
    UiText* line;
    UiImage* portrait;
  };
  // The first name also labels the entities, pictures and sound: "Ace" gives AceBox, Ace0 to Ace2
  // and talk_Ace. An empty list is allowed and uses "nobody" for these, while the participant
  // itself keeps no names. Pass false for sound to get a speaker without a talking sound.
  Speaker MakeSpeaker(std::vector<std::string> names, int frames = 3, bool sound = true) {
    // A copy, because names is moved into the participant further down while id is still needed
    // after that.
    const std::string id = names.empty() ? "nobody" : names[0];
    Entity* root = Make("Speaker" + id);
    Speaker s{};
    s.box = Make(id + "Box", "", root);
    s.box->SetActive(false);
    s.name = Make(id + "Name", "", s.box)->AddComponent<UiText>();
    s.line = Make(id + "Line", "", s.box)->AddComponent<UiText>();
    Entity* portrait = Make(id + "Portrait", "", root);
    portrait->SetActive(false);
    s.portrait = portrait->AddComponent<UiImage>();
    s.p = root->AddComponent<ScriptParticipant>();
    s.p->names = std::move(names);
    for (int i = 0; i < frames; ++i) s.p->frames.push_back(Picture(id + std::to_string(i)));
    // Box and portrait both start inactive, so a test can see when the speaker is brought on
    // screen.
    s.p->objects = {s.box, portrait};
    s.p->nameText = s.name;
    s.p->lineText = s.line;
    s.p->frame = s.portrait;
    if (sound) s.p->dialogueSound = Tone("talk_" + id);
    return s;
  }

  // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
  // on.
  void Load(const std::string& text) { ASSERT_TRUE(runner->AddScript(text, "talk", "talk.txt")); }
  void Start(const std::string& node = "Start") { runner->StartDialogue(node); }
  bool Talking() const { return sound->TalkPlayer() && sound->TalkPlayer()->IsPlaying(); }
  static bool Shown(const Ref<Button>& b) { return b->GetEntity()->ActiveSelf(); }
  static std::string Label(const Ref<Button>& b) { return b->GetEntity()->GetComponentInChildren<UiText>(true)->text; }
  // Lets the line on screen complete and leaves it.
  void NextLine() {
    // The first tap completes the line and the second leaves it. The wait between them is taken
    // from the presenter's own delay plus a 0.05 s margin, so it still fits when a test changes
    // that delay.
    sd->TapFunction();
    Seconds(sd->postLineDelayTime + 0.05);
    sd->TapFunction();
    Frames(3);
  }

  SoundManager* sound = nullptr;
  Entity* dialogue = nullptr;
  Entity* prompt = nullptr;
  InputManager* input = nullptr;
  DialogueRunner* runner = nullptr;
  ScriptDialogue* sd = nullptr;
  ScriptCommands* commands = nullptr;
};

}  // namespace borvak::dialogue_test
