// Game time as components read it. The engine advances it once a frame.
#pragma once

namespace engine {

struct Time {
  float time = 0;                  // scaled game time since the start
  float deltaTime = 0;             // scaled duration of this frame
  float unscaledDeltaTime = 0;     // real duration of this frame
  float timeScale = 1;             // 0 pauses game time
  double realtimeSinceStartup = 0;  // unscaled time since the start
  long frameCount = 0;

  void Advance(float dt) {
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    time += deltaTime;
    realtimeSinceStartup += dt;
    ++frameCount;
  }
};

}  // namespace engine
