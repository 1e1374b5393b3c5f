// The desktop program. The application object it runs is made here, and only here.
#include <memory>

#include "host/desktop/demo_app.h"
#include "host/desktop/desktop.h"

namespace {

std::unique_ptr<engine::Application> makeApplication() { return std::make_unique<desktop::DemoApp>(); }

}  // namespace

int main(int argc, char** argv) { return desktop::run(argc, argv, makeApplication); }
