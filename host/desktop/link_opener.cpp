#include "host/desktop/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/log.h"
#include "engine/url_opener.h"
#include "platform/platform_settings.h"

extern char** environ;

namespace desktop {
namespace {

std::string schemeOf(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(),
                   [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; })) {
    return {};
  }
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

// Openers started earlier are reaped as the next link opens.
void reapOpeners() {
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

bool openWithDesktop(const std::string& url) {
  if (!isOpenableLink(url)) {
    engine::log("link not opened: only https, http and mailto links open");
    return false;
  }
  reapOpeners();
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    engine::log("link not opened: xdg-open could not be started");
    return false;
  }
  return true;
}

}  // namespace

bool isOpenableLink(const std::string& url) {
  const std::string scheme = schemeOf(url);
  if (scheme.empty()) return false;
  if (scheme == "https" || scheme == "http" || scheme == "mailto") return true;
  const std::string store = schemeOf(platform::settings().storePageLink);
  return !store.empty() && scheme == store;
}

void installLinkOpener(bool headless) {
  if (headless) return;  // the engine's own opener logs and records the link
  engine::UrlOpener::setHandler(openWithDesktop);
}

}  // namespace desktop
