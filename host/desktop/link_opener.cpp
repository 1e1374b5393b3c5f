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

// The store's own scheme: a link in it opens only as the store page setting's link.
constexpr const char* kStoreScheme = "market";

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

// A space, a control byte, a quote or a backslash: none belongs in a link of ours (their text
// is percent-encoded), and each may end or change the link in the opener's hands.
bool holdsUnsafeByte(const std::string& url) {
  return std::any_of(url.begin(), url.end(), [](unsigned char c) {
    return c < 0x21 || c == 0x7f || c == '"' || c == '\'' || c == '\\';
  });
}

// The openers started and not yet reaped. Only these are waited for: any other child of the
// program is left to whoever started it.
std::vector<pid_t>& startedOpeners() {
  static std::vector<pid_t> pids;
  return pids;
}

// Openers that have ended are reaped as the next link opens.
void reapOpeners() {
  std::vector<pid_t>& pids = startedOpeners();
  pids.erase(std::remove_if(pids.begin(), pids.end(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
             pids.end());
}

bool openWithDesktop(const std::string& url) {
  if (!isOpenableLink(url)) {
    engine::log("link not opened: only https and mailto links open, and the store page's own link");
    return false;
  }
  reapOpeners();
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
    engine::log("link not opened: xdg-open could not be started");
    return false;
  }
  startedOpeners().push_back(pid);
  return true;
}

}  // namespace

bool isOpenableLink(const std::string& url) {
  if (holdsUnsafeByte(url)) return false;
  const std::string scheme = schemeOf(url);
  if (scheme == "https" || scheme == "mailto") return true;
  return scheme == kStoreScheme && url == platform::settings().storePageLink;
}

void installLinkOpener(bool headless) {
  if (headless) return;  // the engine's own opener logs and records the link
  engine::UrlOpener::setHandler(openWithDesktop);
}

}  // namespace desktop
