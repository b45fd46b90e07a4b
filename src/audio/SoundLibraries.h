#pragma once

#include "common/OnDemandLibrary.h"

// The sound libraries the engine opens on first use (the …OnDemand.cpp files). Whatever keeps
// something one of them made (a device, an open file) holds that library (TOnDemandLibrary::THold)
// for as long as it lives.
namespace SoundLibraries {

extern TOnDemandLibrary OpenAl;
extern TOnDemandLibrary Sndfile;
extern TOnDemandLibrary Mpg123;
extern TOnDemandLibrary Openmpt;

// Closes each of them that nothing holds (with the libraries it brought); answers whether all are
// closed now. The caller makes sure that nothing calls into them without a hold meanwhile.
bool CloseUnheld();
// Whether any of them is open.
bool AnyOpen();

} // namespace SoundLibraries
