// The desktop program. The application object it runs is made here, and only here (through
// makeApplication): the screens and the game tables register their scenes with the application
// before it launches.
#include "host/desktop/desktop.h"
#include "host/desktop/make_application.h"

int main(int argc, char** argv) { return desktop::run(argc, argv, desktop::makeApplication); }
