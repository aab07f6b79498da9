#pragma once

namespace platform {

// The character of a Windows-1252 byte; the five bytes the code page leaves undefined keep
// their C1 code points.
char32_t CodePointOfWindows1252(unsigned char byte);

// The Windows-1252 byte of a character; '?' for a character the code page lacks.
char Windows1252ByteOf(char32_t code);

}  // namespace platform
