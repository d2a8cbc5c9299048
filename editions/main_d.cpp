// Entry point of drivecalc-d.
#include "form/edition.h"
#include "ui/app.h"

int main(int argc, char** argv) {
    return drivecalc::runApplication(drivecalc::editionD, argc, argv);
}
