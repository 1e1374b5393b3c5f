#pragma once

// XML character data in and out, as every property list is read and written. Whatever reads
// text straight from a parsed file (the dictionary reader, or a decoder that skips the tree)
// decodes it here (decodeReferences, then replaceNonXmlText), and the writer writes it here,
// so a value keeps its whole text both ways and every file written is one a strict reader
// accepts.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::xml {

// The replacement character U+FFFD in UTF-8.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Decodes, in place, the predefined entities (&lt; &gt; &amp; &apos; &quot;) and the numeric
// character references of character data taken as it stands in the file. A reference to a
// character XML 1.0 cannot hold (&#0; and the other controls but tab, line feed and carriage
// return, a surrogate, U+FFFE, U+FFFF, one past U+10FFFF) reads as U+FFFD: decoded as itself it
// would be a zero byte that cuts the value, bytes that are not UTF-8, or a character no other
// reader accepts. An unknown entity or a malformed reference stays as written. Returns the
// decoded length, never longer than `size`.
size_t decodeReferences(char* text, size_t size) noexcept;

// True when the text holds something decodeReferences() would change.
inline bool hasReferences(std::string_view text) noexcept { return text.find('&') != std::string_view::npos; }

// True when the text is well-formed UTF-8 of characters XML 1.0 can hold: no control character
// but tab, line feed and carriage return, no U+FFFE or U+FFFF.
bool isXmlText(std::string_view text) noexcept;
// Replaces each maximal ill-formed UTF-8 part of the text, and each character XML 1.0 cannot
// hold, by U+FFFD, as writeCharacterData() writes them: a reader keeps what the writer will
// write back.
void replaceNonXmlText(std::string& text);

// The most bytes writeCharacterData() writes for `size` bytes of text.
constexpr size_t characterDataBound(size_t size) noexcept { return 5 * size; }

// Writes the text as XML character data at `out` and returns the end: '&', '<' and '>' as
// entities, a carriage return as "&#13;" (as itself a reader would turn it into a line feed), and
// each character XML 1.0 cannot hold (the other control characters but tab and line feed, a zero
// byte among them, U+FFFE, U+FFFF) or maximal ill-formed UTF-8 part as U+FFFD, so the output is
// always valid UTF-8 that any XML 1.0 reader takes. `out` has room for
// characterDataBound(text.size()) bytes.
char* writeCharacterData(char* out, std::string_view text) noexcept;

}  // namespace engine::xml
