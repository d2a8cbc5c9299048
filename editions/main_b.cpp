// Entry point of drivecalc-b.
#include "form/edition.h"
#include "ui/app.h"

int main(int argc, char** argv) {
    return drivecalc::runApplication(drivecalc::editionB, argc, argv);
}
