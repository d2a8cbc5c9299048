// The words of the window's own messages, built from the failures the
// calculations report and the captions of the control table. Plain English,
// each sentence ending with a full stop, no leading or trailing whitespace.
#pragma once

#include <string>
#include <string_view>

#include "core/drive.h"
#include "taskdata/taskdata.h"

namespace drivecalc::form {

// The message of the gear-sum check.
inline constexpr std::string_view gearSumMessage = "Gears in KS is not OK";

// The message of a failed regime run: which result could not be computed (by
// its caption), why, and what to change, each in a sentence of its own;
// under NoPair it also says to choose a gear pair first. `pair` is the pair
// the run was given. Names fields by their captions.
std::string failureMessage(const StepFailure& failure, GearPair pair);

// The message of a task-data run that gave no data: which digit field to fix
// and how.
std::string taskFailureMessage(const TaskFailure& failure);

// The file a gear-pair option shows in the editions with pair pictures,
// looked up in the current working directory; empty for NoPair.
std::string_view pairPictureFile(GearPair pair);

// Why a pair picture could not be shown.
enum class PictureProblem : unsigned char {
    NotFound,    // no such file in the folder
    Unreadable,  // not readable as a JPEG picture; `detail` says why
};

// The message of a pair picture that could not be shown: the file, the
// folder it was looked for in and the reason; the picture shown stays.
std::string pairPictureMessage(std::string_view file, std::string_view folder,
                               PictureProblem problem, std::string_view detail = {});

}  // namespace drivecalc::form
