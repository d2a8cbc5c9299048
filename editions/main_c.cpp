// Entry point of drivecalc-c.
#include "form/edition.h"
#include "ui/app.h"

int main(int argc, char** argv) {
    return drivecalc::runApplication(drivecalc::editionC, argc, argv);
}
