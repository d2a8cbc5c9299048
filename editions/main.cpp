// Entry point of every edition. The build compiles it once per edition of
// cmake/editions.cmake, with DRIVECALC_EDITION naming that edition's constant
// in form/edition.h (editionA, editionB, ...).
#include "form/edition.h"
#include "ui/app.h"

int main(int argc, char** argv) {
    return drivecalc::runApplication(drivecalc::DRIVECALC_EDITION, argc, argv);
}
