#pragma once

// The program's data: the sound catalogue, the schedule with its entries, the chime clock,
// the program-wide values and the settings file.
#include "schedule/IniFile.h"
#include "schedule/MainSettings.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/PlanTick.h"
#include "schedule/Planzeit.h"
#include "schedule/ProgramValues.h"
#include "schedule/SoundModus.h"
#include "schedule/Sounds.h"
#include "schedule/SsPlan.h"
