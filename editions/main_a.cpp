// Entry point of drivecalc-a.
#include "form/edition.h"
#include "ui/app.h"

int main(int argc, char** argv) {
    return drivecalc::runApplication(drivecalc::editionA, argc, argv);
}
