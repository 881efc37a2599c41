// The languages and window shapes a screen is looked at in: two phones, a tall
// phone at full size, a landscape window and a phone turned on its side (844 x
// 390 CSS pixels at density 3), each in English and Turkish. A
// test suite takes them as its parameters:
//   INSTANTIATE_TEST_SUITE_P(EveryShape, Suite, cqtest::EveryLanguageAndShape(), cqtest::LanguageAndShapeName);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "platform/platform.h"

namespace cqtest {

using LanguageAndShape = std::tuple<const char*, const char*>;  // ("en", "540x960")

inline auto EveryLanguageAndShape() {
  return ::testing::Combine(::testing::Values("en", "tr"),
                            ::testing::Values("400x700", "540x960", "1080x1920", "1200x700", "2532x1170"));
}

inline std::string LanguageAndShapeName(const ::testing::TestParamInfo<LanguageAndShape>& info) {
  std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
  std::replace(name.begin(), name.end(), 'x', '_');
  return name;
}

// The width and height of a shape such as "540x960".
inline void ShapeSize(const std::string& shape, int& width, int& height) {
  width = std::stoi(shape.substr(0, shape.find('x')));
  height = std::stoi(shape.substr(shape.find('x') + 1));
}

// A headless screen of that size on the game's assets, without sound: its graphics lay texts out with
// the game's own fonts.
inline std::unique_ptr<platform::Platform> HeadlessScreen(int width, int height, engine::Log& log) {
  platform::PlatformConfig config;
  config.width = width;
  config.height = height;
  config.assetsPath = CQ_ASSETS_DIR;
  config.audio = false;
  return platform::CreateHeadlessPlatform(config, log);
}

}  // namespace cqtest
