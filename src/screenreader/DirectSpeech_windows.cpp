#include "screenreader/DirectSpeech.h"

// Windows has no speech service the program speaks to by itself: without JAWS or NVDA nothing is
// spoken, and the caller plays its sound instead.
struct TDirectSpeech::TImpl {};

TDirectSpeech::TDirectSpeech() = default;

TDirectSpeech::~TDirectSpeech() = default;

bool TDirectSpeech::Say(const std::u16string&)
{
    return false;
}
