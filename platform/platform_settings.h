#pragma once

// The settings the platform side runs with: the application's identity, the host class, the ad
// server and the links. They come from a settings file read at start (nothing is compiled in);
// a setting that is not given is empty. The SDK key, the application id and the package
// identifier are never logged or shown.
//
// The file holds one "key = value" a line; blank lines and lines starting with '#' are skipped,
// and the space around key and value is trimmed. See host/desktop/kardovane.conf.example.

#include <map>
#include <optional>
#include <string>

namespace platform {

struct Settings {
  static constexpr const char* kDefaultMailTitle = "Kardovane";

  std::string packageIdentifier;  // "package_identifier"
  std::string appLovinSdkKey;     // "applovin_sdk_key" (86 letters, digits, '-', '_')
  std::string startAppAppId;      // "startapp_app_id" (9 digits)
  std::string hostClassPath;      // "host_class_path"
  std::string adServerAddress;    // "ad_server_address": scheme, host, optional port
  std::string storePageLink;      // "store_page"
  std::string socialPageLink;     // "social_page"
  std::string developerPageLink;  // "developer_page"
  std::string supportMailbox;     // "support_mailbox"
  std::string mailTitle = kDefaultMailTitle;  // "mail_title"
};

// What a settings file holds: the settings above, and every other key (a host's own options,
// such as the desktop stand-in's) with its value.
struct SettingsFile {
  Settings settings;
  std::map<std::string, std::string> others;
};

// Reads the text of a settings file. A line that is not "key = value" is logged (by line
// number, never its text) and skipped; an empty "mail_title" keeps the default.
SettingsFile parseSettings(const std::string& text);
// Reads the file; nothing when it cannot be read (logged).
std::optional<SettingsFile> readSettingsFile(const std::string& path);

// The settings in force (all empty but the mail title until set).
const Settings& settings();
void setSettings(Settings settings);

// An identity reported by the host matches a setting only when both are non-empty and equal.
bool identityMatches(const std::string& reported, const std::string& setting);

}  // namespace platform
