# The editions, from the earliest to the fullest, one call each:
#
#   drivecalc_edition(LETTER TITLE "application title" COMMENT "desktop entry comment"
#                     [STRICT_MOTOR_READS] [TASK_DATA_PANEL] [PAIR_PICTURES])
#
# A switch that is named is on, one left out is off. The C++ table
# (form/edition.h), the executables and their version records, the desktop
# entries, the AppStream metainfo, drivecalc-report's --edition and the tests
# are all made from these lines: adding an edition is adding a line here (and
# its icons under assets/icons).
include_guard(GLOBAL)

set(DRIVECALC_EDITION_LETTERS "")
set(DRIVECALC_EDITION_SWITCHES STRICT_MOTOR_READS TASK_DATA_PANEL PAIR_PICTURES)

# Sets DRIVECALC_TITLE_<letter>, DRIVECALC_COMMENT_<letter> and, ON or OFF,
# DRIVECALC_<switch>_<letter>, and appends the letter to DRIVECALC_EDITION_LETTERS.
function(drivecalc_edition letter)
  cmake_parse_arguments(PARSE_ARGV 1 arg "${DRIVECALC_EDITION_SWITCHES}" "TITLE;COMMENT" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_TITLE OR NOT arg_COMMENT OR NOT letter MATCHES "^[a-z]$"
     OR letter IN_LIST DRIVECALC_EDITION_LETTERS)
    message(FATAL_ERROR "drivecalc_edition(${letter}): a new letter a-z, TITLE, COMMENT and "
                        "switches out of ${DRIVECALC_EDITION_SWITCHES}, not ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(DRIVECALC_EDITION_LETTERS ${DRIVECALC_EDITION_LETTERS} ${letter} PARENT_SCOPE)
  set(DRIVECALC_TITLE_${letter} "${arg_TITLE}" PARENT_SCOPE)
  set(DRIVECALC_COMMENT_${letter} "${arg_COMMENT}" PARENT_SCOPE)
  foreach(switch IN LISTS DRIVECALC_EDITION_SWITCHES)
    if(arg_${switch})
      set(DRIVECALC_${switch}_${letter} ON PARENT_SCOPE)
    else()
      set(DRIVECALC_${switch}_${letter} OFF PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

drivecalc_edition(a TITLE "Drive Calculator" STRICT_MOTOR_READS
                  COMMENT "Drive calculator, earliest edition")
drivecalc_edition(b TITLE "Drive Calculator"
                  COMMENT "Moments, speeds and inertia of a belt and gearbox drive")
drivecalc_edition(c TITLE "Drive Calculator with Task Data" TASK_DATA_PANEL
                  COMMENT "Drive calculator with the task-data panel")
drivecalc_edition(d TITLE "Drive Calculator with Gear Pictures" TASK_DATA_PANEL PAIR_PICTURES
                  COMMENT "Drive calculator with the task-data panel and gear-pair pictures")

# The fullest edition: the last line, the one the page, drivecalc-report and
# `make run` take when none is named.
list(GET DRIVECALC_EDITION_LETTERS -1 DRIVECALC_FULLEST_EDITION)
