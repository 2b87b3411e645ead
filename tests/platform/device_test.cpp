/*
 * Exercises the static Device interface in headless mode, where requests to the platform are
 * logged instead of carried out. The tests make calls and then read the logs or settings back.
 * Because that state belongs to the whole process, the fixture resets it around each test.
 */
#include "platform/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace borvak {
namespace {

// Resetting on both sides keeps a test from seeing state left by earlier code and from leaving its
// own behind. Reset does not undo headless mode, so that stays on afterwards.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::SetHeadless(true);  // nothing may leave the process from a test
    Device::Reset();
  }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, OpenUrlAcceptsOnlyWebAddresses) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"https://example.org/a?b=1", true},
      {"http://example.org", true},
      {"HTTPS://example.org/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://x", false},
      {" https://x", false},
      {"https://x y", false},
      {"https://x\n--help", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:/example.org", false},
      {"", false},
      {"https://" + std::string(3000, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Device::OpenUrl(c.url), c.accepted) << "'" << c.url << "'";

  // Refused addresses are logged too, in call order, so entry i belongs to case i and the sizes
  // must match.
  const auto& log = Device::UrlLog();
  ASSERT_EQ(log.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(log[i].url, cases[i].url);
    EXPECT_EQ(log[i].accepted, cases[i].accepted) << log[i].url;
    EXPECT_FALSE(log[i].opened) << "headless runs open nothing";
  }
}

TEST_F(DeviceTest, VibrationsAreRecordedInOrder) {
  EXPECT_TRUE(Device::HasVibrator());  // headless: the log stands in for one
  Device::Vibrate(150);
  Device::Vibrate();
  Device::Vibrate(-7);
  Device::VibratePattern({0, 100, 50, 200}, -1);
  const auto& log = Device::VibrationLog();
  ASSERT_EQ(log.size(), 4u);
  // Entry 0 is the explicit length, entry 1 the call without an argument and entry 2 the negative
  // one; the last two both end up as -1.
  EXPECT_EQ(log[0].milliseconds, 150);
  EXPECT_EQ(log[1].milliseconds, -1);
  EXPECT_EQ(log[2].milliseconds, -1);  // any negative length is the platform default
  EXPECT_EQ(log[3].pattern, (std::vector<long>{0, 100, 50, 200}));
  EXPECT_EQ(log[3].repeat, -1);
  // A plain vibration leaves the pattern empty, which tells it apart from a patterned one in the
  // log.
  EXPECT_TRUE(log[0].pattern.empty());
}

TEST_F(DeviceTest, HeadlessInformationIsFixedAndTheProbeFillsWhatItCan) {
  const DeviceInfo& info = Device::Info();
  EXPECT_EQ(info.model, "unknown");
  EXPECT_EQ(info.graphicsDeviceName, "unknown");
  EXPECT_EQ(info.processorCount, 0);
  EXPECT_FLOAT_EQ(info.batteryLevel, -1.0f);

  // The probe asks the real machine even in a headless run, so only bounds can be checked. The
  // battery level is either -1 or a fraction from 0 to 1.
  const DeviceInfo probed = Device::ProbeInfo();
  EXPECT_GE(probed.processorCount, 1);
  EXPECT_GT(probed.systemMemoryMb, 0);
  EXPECT_FALSE(probed.operatingSystem.empty());
  EXPECT_NE(probed.operatingSystem, "unknown");
  EXPECT_TRUE(probed.batteryLevel == -1.0f || (probed.batteryLevel >= 0 && probed.batteryLevel <= 1));

  DeviceInfo set;
  set.graphicsDeviceName = "test renderer";
  Device::SetInfo(set);
  // Information that has been set replaces the fixed headless values until the next reset.
  EXPECT_EQ(Device::Info().graphicsDeviceName, "test renderer");
}

TEST_F(DeviceTest, SettingsAreKeptAndQuitIsAFlag) {
  EXPECT_FALSE(Device::QuitRequested());
  Device::Quit();
  EXPECT_TRUE(Device::QuitRequested());

  Device::SetNeverSleep(true);
  EXPECT_TRUE(Device::NeverSleep());
  Device::SetOrientation(ScreenOrientation::AUTO_ROTATION);
  // Permission for each orientation is kept apart from the chosen one: forbidding both landscapes
  // leaves AUTO_ROTATION selected and the portrait permissions alone.
  Device::SetAutorotate(ScreenOrientation::LANDSCAPE_LEFT, false);
  Device::SetAutorotate(ScreenOrientation::LANDSCAPE_RIGHT, false);
  EXPECT_EQ(Device::Orientation(), ScreenOrientation::AUTO_ROTATION);
  EXPECT_FALSE(Device::AutorotateAllowed(ScreenOrientation::LANDSCAPE_LEFT));
  EXPECT_TRUE(Device::AutorotateAllowed(ScreenOrientation::PORTRAIT_UPSIDE_DOWN));
  EXPECT_FALSE(Device::IsMobilePlatform());
  EXPECT_FALSE(Device::IsWebPlatform());

  // Clears the quit request and allows every forbidden orientation checked here again.
  Device::Reset();
  EXPECT_FALSE(Device::QuitRequested());
  EXPECT_TRUE(Device::AutorotateAllowed(ScreenOrientation::LANDSCAPE_LEFT));
  EXPECT_TRUE(Device::Headless());  // a reset keeps the run's mode
}

}  // namespace
}  // namespace borvak
