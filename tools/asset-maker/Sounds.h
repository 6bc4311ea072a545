// The sound makers, one per file of the Sound folder; each returns its samples before
// normalising.
#pragma once

#include "FileWriters.h"

namespace maker {

constexpr int EffectRate = 22050;

Sound MakeSelect();
Sound MakePut();
Sound MakeBreak();
Sound MakeHeavyBell();
Sound MakeSiren();
Sound MakeLevelFanfare();
Sound MakeGameOverPhrase();
Sound MakeHeliLoop();
Sound MakeMusic();

}  // namespace maker
