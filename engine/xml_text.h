#pragma once

// XML character data in and out, as every property list is read and written. Whatever reads
// text straight from a parsed file (the dictionary reader, or a decoder that skips the tree)
// decodes it here (decodeReferences, then replaceInvalidUtf8), and the writer writes it here,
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
// character XML does not allow (&#0;, a surrogate, one past U+10FFFF) reads as U+FFFD: decoded
// as itself it would be a zero byte that cuts the value, or bytes that are not UTF-8. An unknown
// entity or a malformed reference stays as written. Returns the decoded length, never longer
// than `size`.
size_t decodeReferences(char* text, size_t size) noexcept;

// True when the text holds something decodeReferences() would change.
inline bool hasReferences(std::string_view text) noexcept { return text.find('&') != std::string_view::npos; }

// True when every byte of the text belongs to a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view text) noexcept;
// Replaces each maximal ill-formed part of the text by U+FFFD, as writeCharacterData() writes
// it: a reader keeps what the writer will write back.
void replaceInvalidUtf8(std::string& text);

// The most bytes writeCharacterData() writes for `size` bytes of text.
constexpr size_t characterDataBound(size_t size) noexcept { return 5 * size; }

// Writes the text as XML character data at `out` and returns the end: '&', '<' and '>' as
// entities, the control characters other than tab and line feed as references, and a zero byte
// or any byte that is not part of a well-formed UTF-8 sequence as U+FFFD (one for each maximal
// ill-formed part), so the output is always valid UTF-8. `out` has room for
// characterDataBound(text.size()) bytes.
char* writeCharacterData(char* out, std::string_view text) noexcept;

}  // namespace engine::xml
