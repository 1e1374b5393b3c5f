/*
 * Turns "key = value" text into a Settings object plus a map of unrecognised keys, and holds the
 * settings in force for the process. Reading and applying are separate steps: parsing returns a
 * result and changes nothing until the caller hands it to setSettings.
 */
#include "platform/platform_settings.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/log.h"

namespace platform {
namespace {

// Built on first use and shared by settings() and setSettings(), so a reference from settings()
// shows later changes too.
Settings& current() {
  static Settings s;
  return s;
}

std::string trim(const std::string& text) {
  const char* space = " \t\r\n";
  size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// The field a key names, or null for a key that is not one of the settings.
std::string* field(Settings& s, const std::string& key) {
  if (key == "package_identifier") return &s.packageIdentifier;
  if (key == "applovin_sdk_key") return &s.appLovinSdkKey;
  if (key == "startapp_app_id") return &s.startAppAppId;
  if (key == "host_class_path") return &s.hostClassPath;
  if (key == "ad_server_address") return &s.adServerAddress;
  if (key == "store_page") return &s.storePageLink;
  if (key == "social_page") return &s.socialPageLink;
  if (key == "developer_page") return &s.developerPageLink;
  if (key == "support_mailbox") return &s.supportMailbox;
  if (key == "mail_title") return &s.mailTitle;
  return nullptr;
}

}  // namespace

SettingsFile parseSettings(const std::string& text) {
  SettingsFile file;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::string content = trim(line);
    // Only a leading '#' makes a comment; one further along the line stays part of the value.
    if (content.empty() || content[0] == '#') continue;
    // Splitting at the first '=' lets a value contain more of them: "a = b=c" gives key "a" and
    // value "b=c". A line with no '=' and a line such as "= x" both end with an empty key.
    size_t equals = content.find('=');
    std::string key = equals == std::string::npos ? std::string() : trim(content.substr(0, equals));
    if (key.empty()) {
      // The line may hold a secret: only its number is logged.
      engine::log("settings: line %d is not \"key = value\"; skipped", number);
      continue;
    }
    std::string value = trim(content.substr(equals + 1));
    // A repeated key overwrites the earlier value, here and in the map.
    if (std::string* f = field(file.settings, key)) {
      *f = std::move(value);
    } else {
      file.others[key] = std::move(value);
    }
  }
  if (file.settings.mailTitle.empty()) file.settings.mailTitle = Settings::kDefaultMailTitle;
  return file;
}

std::optional<SettingsFile> readSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::log("settings: %s cannot be read", path.c_str());
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail bit on this stream, but str() still returns an empty string, so
  // the result is the defaults and not a failure.
  text << in.rdbuf();
  return parseSettings(text.str());
}

const Settings& settings() { return current(); }

void setSettings(Settings s) { current() = std::move(s); }

// Without the empty tests, a setting left out would match a host that reports nothing.
bool identityMatches(const std::string& reported, const std::string& setting) {
  return !reported.empty() && !setting.empty() && reported == setting;
}

}  // namespace platform
