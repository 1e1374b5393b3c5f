#pragma once

// Opens links with the desktop's opener (xdg-open), started without a shell with the link as its
// one argument. Only https, http and mailto links are opened, and the scheme of the store page
// setting; without a window the link is only logged.

#include <string>

namespace desktop {

// Installs the opener as the engine's link opener.
void installLinkOpener(bool headless);

// Whether the opener would open this link.
bool isOpenableLink(const std::string& url);

}  // namespace desktop
