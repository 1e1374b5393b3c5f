#pragma once

// The addresses the home screen opens. Fixed here: never composed from stored, downloaded or
// typed text.

namespace screens {

inline constexpr const char developerPageLink[] = "https://apps.kardovane.example/developer";
inline constexpr const char socialPageLink[] = "https://social.kardovane.example/kardovane";

}  // namespace screens
