# The four editions: deliverable name, application title and the three
# switches strictMotorReads, taskDataPanel, pairPictures. The C++ table
# (form/edition.h), the version records, the desktop entries and the tests
# are all made from these lines.
set(DRIVECALC_EDITION_LETTERS a b c d)
set(DRIVECALC_TITLE_a "Drive Calculator")
set(DRIVECALC_TITLE_b "Drive Calculator")
set(DRIVECALC_TITLE_c "Drive Calculator with Task Data")
set(DRIVECALC_TITLE_d "Drive Calculator with Gear Pictures")
set(DRIVECALC_SWITCHES_a true false false)
set(DRIVECALC_SWITCHES_b false false false)
set(DRIVECALC_SWITCHES_c false true false)
set(DRIVECALC_SWITCHES_d false true true)
