#pragma once
// The question before a disk document leaves a changed sector (61508: save
// the changes?), asked by the interface so that the model never asks. UI
// thread only.

// own
#include "core/hexeditmodel.h"

// standard
#include <optional>

// Asks 61508 when the shown sector has changes: Write for Yes, Discard for
// No, nullopt for Cancel. Without changes nothing is asked (Unanswered:
// there is nothing to answer).
std::optional<SectorChanges> askSectorChanges(HexEditModel& model);

// A sector move with the question asked first: false when nothing moved
// (Cancel, or the write of the changes failed, which is then shown).
bool moveSectorAsking(HexEditModel& model, SectorMove move);
bool goToSectorAsking(HexEditModel& model, int64_t sector);
bool goToSectorFromAsking(HexEditModel& model, GoToOrigin origin, int64_t number);
