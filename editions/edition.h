// An edition of the program: its deliverable name, its application title and
// its three switches. Each entry point fixes one; nothing changes it at run time.
#pragma once

#include <string_view>

namespace drivecalc {

struct Edition {
    std::string_view name;   // deliverable name, e.g. "drivecalc-d"
    std::string_view title;  // application title: message boxes, product name
    bool strictMotorReads = false;  // the reading rules of the earliest edition
    bool taskDataPanel = false;     // the window carries the task-data panel
    bool pairPictures = false;      // the gear-pair options show pair pictures
};

inline constexpr std::string_view programVersion = "1.00";

inline constexpr Edition editionA{"drivecalc-a", "Drive Calculator", true, false, false};
inline constexpr Edition editionB{"drivecalc-b", "Drive Calculator", false, false, false};
inline constexpr Edition editionC{"drivecalc-c", "Drive Calculator with Task Data", false, true, false};
inline constexpr Edition editionD{"drivecalc-d", "Drive Calculator with Gear Pictures", false, true,
                                  true};

}  // namespace drivecalc
