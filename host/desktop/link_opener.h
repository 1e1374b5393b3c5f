#pragma once

// Opens links with the desktop's opener (xdg-open), started without a shell with the link as its
// one argument. Only https and mailto links are opened, and the store page setting's own link
// when it is a "market" link; plain http, file, javascript, data or any other scheme is refused,
// and so is a link holding a space, a control byte, a quote or a backslash. Without a window the
// link is only logged.

#include <string>

namespace desktop {

// Installs the opener as the engine's link opener.
void installLinkOpener(bool headless);

// Whether the opener would open this link.
bool isOpenableLink(const std::string& url);

}  // namespace desktop
