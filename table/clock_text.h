#pragma once

// The texts the tables show for numbers.

#include <string>

namespace table {

// The clock's text for a count of seconds: minutes and seconds, each with a leading 0 below 10;
// minutes never carry into hours (6000 reads "100:00").
std::string clockText(int seconds);
// "%d".
std::string intText(int n);

}  // namespace table
