// Game controllers: what their buttons and stick stand for, and SDL's controllers (virtual ones, so no
// hardware is needed) plugged in, played, rumbled and unplugged.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/sdl/gamepad_mapper.h"
#include "platform/sdl/sdl_gamepads.h"

namespace borvak {
namespace {

TEST(GamepadMapper, ButtonsStandForTheKeysTheKeyboardUses) {
  const std::pair<GamepadButton, const char*> cases[] = {
      {GamepadButton::A, "space"},          {GamepadButton::B, "backspace"},   {GamepadButton::START, "escape"},
      {GamepadButton::DPAD_UP, "up"},       {GamepadButton::DPAD_DOWN, "down"}, {GamepadButton::DPAD_LEFT, "left"},
      {GamepadButton::DPAD_RIGHT, "right"}, {GamepadButton::OTHER, nullptr},
  };
  for (const auto& [button, key] : cases) {
    const char* got = GamepadMapper::ButtonKey(button);
    EXPECT_EQ(std::string(got ? got : "-"), std::string(key ? key : "-"));
  }
}

TEST(GamepadMapper, TheStickPressesOnceAndAgainOnlyAfterComingBack) {
  struct Step {
    float x, y;
    const char* key;  // "" for none
  } steps[] = {
      {-0.45f, 0, ""},     // inside the press threshold
      {-0.6f, 0, "left"},  // a dodge
      {-1, 0, ""},         // held over: no repeat
      {-0.35f, 0, ""},     // easing off, still above release
      {-0.2f, 0, ""},      // let go
      {-0.5f, 0, "left"},  // exactly at the threshold counts
      {-0.6f, 0.62f, ""},  // wobbling about the diagonal keeps the direction it has
      {-0.1f, 0.8f, "up"},  // swung round to up: left is let go, up pressed
      {0, -0.45f, ""},     // up let go, down not yet far enough
      {0, -0.7f, "down"},
      {0.7f, 0, "right"},  // straight across, through the middle between two events
      {0, 0, ""},
  };
  GamepadMapper m;
  for (const Step& s : steps) {
    const char* got = m.Stick(s.x, s.y);
    EXPECT_EQ(std::string(got ? got : ""), s.key) << "stick at " << s.x << ", " << s.y;
  }
}

class SdlGamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::SetHeadless(true);
    Device::Reset();
    ASSERT_TRUE(SdlGamepads::Open()) << SDL_GetError();
    Keys();
    _before = SdlGamepads::Count();
  }
  void TearDown() override {
    for (SDL_JoystickID id : _plugged) Detach(id);
    Keys();
    SdlGamepads::Close();
    Device::SetHeadless(true);
    Device::Reset();
  }

  static int Rumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<SdlGamepadsTest*>(userdata)->_rumbles.push_back({low, high});
    return 0;
  }
  // Device indices shift as joysticks come and go; instance ids stay.
  static void Detach(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  // Plugs in a virtual controller and returns its joystick.
  SDL_Joystick* Plug() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.Rumble = &SdlGamepadsTest::Rumble;
    desc.userdata = this;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    _plugged.push_back(id);
    Keys();  // the plug arrives as an event, as a real one does
    return SDL_JoystickFromInstanceID(id);
  }
  void Unplug(SDL_Joystick* j) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(j);
    Detach(id);
    std::erase(_plugged, id);
    Keys();
  }
  // The keys the events so far stand for.
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    SDL_Event e;
    std::string key;
    while (SDL_PollEvent(&e))
      if (SdlGamepads::Handle(e, key)) keys.push_back(key);
    return keys;
  }
  std::vector<std::string> Button(SDL_Joystick* j, SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(j, b, 1);
    std::vector<std::string> keys = Keys();
    SDL_JoystickSetVirtualButton(j, b, 0);
    for (const std::string& k : Keys()) keys.push_back("released:" + k);
    return keys;
  }
  std::vector<std::string> Axis(SDL_Joystick* j, SDL_GameControllerAxis a, Sint16 v) {
    SDL_JoystickSetVirtualAxis(j, a, v);
    return Keys();
  }

  using KeyList = std::vector<std::string>;
  int _before = 0;
  std::vector<SDL_JoystickID> _plugged;
  std::vector<std::pair<Uint16, Uint16>> _rumbles;
};

TEST_F(SdlGamepadsTest, APluggedInControllerPlaysAsTheKeysAndIsGoneWhenUnplugged) {
  SDL_Joystick* pad = Plug();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(SdlGamepads::Count(), _before + 1);
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_A), KeyList{"space"});  // a press, nothing on release
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_START), KeyList{"escape"});
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_B), KeyList{"backspace"});
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), KeyList{"right"});
  EXPECT_EQ(Button(pad, SDL_CONTROLLER_BUTTON_X), KeyList{});
  EXPECT_EQ(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768), KeyList{"left"});
  EXPECT_EQ(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000), KeyList{});
  EXPECT_EQ(Axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0), KeyList{});
  EXPECT_EQ(Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768), KeyList{"up"});  // SDL's y grows downwards
  EXPECT_EQ(Axis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0), KeyList{});
  EXPECT_EQ(Axis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767), KeyList{});  // only the left stick moves

  // A second one plugged in while playing works alongside; the first one unplugged leaves it working.
  SDL_Joystick* second = Plug();
  EXPECT_EQ(SdlGamepads::Count(), _before + 2);
  Unplug(pad);
  EXPECT_EQ(SdlGamepads::Count(), _before + 1);
  EXPECT_EQ(Button(second, SDL_CONTROLLER_BUTTON_DPAD_DOWN), KeyList{"down"});
  Unplug(second);
  EXPECT_EQ(SdlGamepads::Count(), _before);
}

TEST_F(SdlGamepadsTest, TheDevicesVibrationRumblesTheControllersOutsideHeadlessRuns) {
  ASSERT_NE(Plug(), nullptr);
  Device::Vibrate(150);
  EXPECT_TRUE(_rumbles.empty()) << "a headless run rumbles nothing";
  Device::SetHeadless(false);
  Device::Vibrate(150);
  ASSERT_EQ(_rumbles.size(), 1u);
  EXPECT_GT(_rumbles[0].first, 0);
  EXPECT_GT(_rumbles[0].second, 0);
  EXPECT_EQ(Device::VibrationLog().size(), 2u);  // recorded either way
}

}  // namespace
}  // namespace borvak
