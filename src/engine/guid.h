// Random identifiers in the usual 36-character form: 32 lowercase hexadecimal
// digits in groups of 8-4-4-4-12 joined by hyphens (a version-4 GUID). Drawn
// from the engine's random generator, so a seeded run repeats them.
#pragma once

#include <string>

#include "engine/random.h"

namespace engine {

std::string NewGuid(Random& random);

}  // namespace engine
